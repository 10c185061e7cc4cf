#include "ui/canvas_annotations.h"

#include "ui/font_scaling.h"
#include "ui/tagged_canvas.h"

#include <QColor>
#include <QFontMetrics>
#include <QGraphicsSimpleTextItem>
#include <QHash>
#include <QString>

namespace fractonix::ui {

namespace {
QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

//! Second lines of the two-line texts and the tag of the line each stands under. At the fixed
//! 12 px steps the lines of a 10 point font touch, so the second line keeps its font's spacing.
const QHash<QString, QString>& first_line_of()
{
    static const QHash<QString, QString> pairs{{QStringLiteral("D"), QStringLiteral("dist")},
                                               {QStringLiteral("B"), QStringLiteral("bot")}};
    return pairs;
}
} // namespace

void write_annotations(TaggedCanvas& canvas, const std::vector<Annotation>& annotations)
{
    const QFont upright = scaled_font(QStringLiteral("Arial"), 10);
    const QFont italic = scaled_font(QStringLiteral("Arial"), 10, true);
    QHash<QString, int> y_written; // centre height of each text so far, by tag
    for (const Annotation& a : annotations) {
        const QString tag = qs(a.tag);
        const QFont& font = a.italic ? italic : upright;
        int y = a.y;
        const auto first = first_line_of().find(tag);
        if (first != first_line_of().end() && y_written.contains(*first))
            y = y_written[*first] + QFontMetrics(font).lineSpacing();
        y_written[tag] = y;
        QGraphicsItem* item = canvas.create_text(a.x, y, qs(a.text), QColor(qs(a.colour)), font, tag);
        // A long number (a huge feed's duties) would run off the picture's edge.
        canvas.keep_inside(item);
    }
}

void remove_annotations(TaggedCanvas& canvas)
{
    for (std::string_view tag : annotation_tags) canvas.delete_tag(qs(tag));
}

} // namespace fractonix::ui

#include "ui/canvas_annotations.h"

#include "ui/column_picture.h"
#include "ui/font_scaling.h"
#include "ui/tagged_canvas.h"

#include <QColor>
#include <QFontMetrics>
#include <QGraphicsSimpleTextItem>
#include <QHash>
#include <QString>

#include <algorithm>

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
// Least room between the distillate arrow's head and a text beside it [px at scale 1].
constexpr int arrow_gap_px = 8;

// A text beside the distillate arrow starts clear of its head at any width: it moves right, and
// where the canvas then ends too soon (a feed of millions of kmol/h), its font shrinks to fit.
void keep_clear_of_the_distillate_arrow(const TaggedCanvas& canvas, QGraphicsSimpleTextItem& item,
                                        int scale)
{
    const qreal clear_x = (column_picture_left_px + distillate_arrow_tip_x_px + arrow_gap_px) * scale;
    QRectF drawn = item.sceneBoundingRect();
    const bool beside = drawn.bottom() >= distillate_arrow_top_px * scale &&
                        drawn.top() <= distillate_arrow_bottom_px * scale &&
                        drawn.center().x() > distillate_arrow_tip_x_px * scale;
    if (!beside || drawn.left() >= clear_x) return;
    const qreal room = canvas.sceneRect().right() - clear_x;
    const QPointF centre = drawn.center();
    // Text width follows the font size only roughly (hinting, rounding), so it shrinks in steps.
    for (int step = 0; step < 8 && drawn.width() > room; ++step) {
        QFont smaller = item.font();
        const double factor = room / drawn.width() * 0.97;
        // The page's fonts are sized in pixels, a default font in points.
        if (smaller.pixelSize() > 0)
            smaller.setPixelSize(std::max(1, static_cast<int>(smaller.pixelSize() * factor)));
        else
            smaller.setPointSizeF(smaller.pointSizeF() * factor);
        item.setFont(smaller);
        drawn = item.sceneBoundingRect();
    }
    item.moveBy(0, centre.y() - drawn.center().y());
    drawn = item.sceneBoundingRect();
    item.moveBy(clear_x - drawn.left(), 0);
}

} // namespace

void write_annotations(TaggedCanvas& canvas, const std::vector<Annotation>& annotations, int scale)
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
        QGraphicsSimpleTextItem* item = canvas.create_text(a.x, y, qs(a.text), QColor(qs(a.colour)), font, tag);
        // A long number (a huge feed's duties) would run off the picture's edge.
        canvas.keep_inside(item);
        keep_clear_of_the_distillate_arrow(canvas, *item, scale);
    }
}

void remove_annotations(TaggedCanvas& canvas)
{
    for (std::string_view tag : annotation_tags) canvas.delete_tag(qs(tag));
}

} // namespace fractonix::ui

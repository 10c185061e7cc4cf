#include "ui/canvas_annotations.h"

#include "ui/font_scaling.h"
#include "ui/tagged_canvas.h"

#include <QColor>
#include <QString>

namespace fractonix::ui {

namespace {
QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
} // namespace

void write_annotations(TaggedCanvas& canvas, const std::vector<Annotation>& annotations)
{
    const QFont upright = scaled_font(QStringLiteral("Arial"), 10);
    const QFont italic = scaled_font(QStringLiteral("Arial"), 10, true);
    for (const Annotation& a : annotations)
        canvas.create_text(a.x, a.y, qs(a.text), QColor(qs(a.colour)), a.italic ? italic : upright,
                           qs(a.tag));
}

void remove_annotations(TaggedCanvas& canvas)
{
    for (std::string_view tag : annotation_tags) canvas.delete_tag(qs(tag));
}

} // namespace fractonix::ui

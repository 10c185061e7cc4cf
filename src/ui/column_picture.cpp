#include "ui/column_picture.h"

#include "ui/missing_asset.h"

#include <QImage>
#include <QString>

namespace fractonix::ui {

QPixmap load_column_picture(const std::filesystem::path& picture_path, int picture_scaling_factor)
{
    QImage image(QString::fromStdString(picture_path.string()));
    if (image.isNull()) {
        report_missing_asset("column picture", picture_path, "the page shows no column picture");
        return {};
    }
    const QSize size(column_picture_width_px * picture_scaling_factor,
                     column_picture_height_px * picture_scaling_factor);
    if (image.size() != size) {
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return QPixmap::fromImage(image);
}

} // namespace fractonix::ui

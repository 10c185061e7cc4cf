#include "results/figure_png.h"

#include "results/result_figures.h"

#include <qcustomplot.h>

#include <QImageWriter>
#include <QSaveFile>

#include <cmath>
#include <new>

namespace fractonix {

QImage render_figure(QCustomPlot& figure, int dpi)
{
    constexpr double screen_dpi = 100.0; // the figure's sizes are laid out at this rate
    QImage image;
    try {
        image = figure.toPixmap(figure_width_px, figure_height_px, dpi / screen_dpi).toImage();
    } catch (const std::bad_alloc&) {
        return {};
    }
    if (image.isNull()) return image;
    const int dots_per_metre = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dots_per_metre);
    image.setDotsPerMeterY(dots_per_metre);
    return image;
}

PngResult save_figure_png(QCustomPlot& figure, const std::filesystem::path& file)
{
    const QString name = QString::fromStdString(file.string());
    const QImage image = render_figure(figure);
    if (image.isNull()) return {false, false, "cannot draw the figure for " + file.string()};

    QSaveFile out(name);
    if (!out.open(QIODevice::WriteOnly))
        return {false, true, "cannot write " + file.string() + ": " + out.errorString().toStdString()};
    QImageWriter writer(&out, "png");
    if (!writer.write(image)) {
        const bool device_failed = writer.error() == QImageWriter::DeviceError;
        out.cancelWriting();
        return {false, device_failed,
                "cannot write " + file.string() + ": " + writer.errorString().toStdString()};
    }
    if (!out.commit())
        return {false, true, "cannot write " + file.string() + ": " + out.errorString().toStdString()};
    return {true, false, {}};
}

} // namespace fractonix

#include "figures/figure_png.h"

#include "figures/result_figures.h"
#include "workbook/file_replacing.h"

#include <qcustomplot.h>

#include <QBuffer>
#include <QImageWriter>

#include <cmath>
#include <future>
#include <new>
#include <optional>

namespace fractonix {

namespace {

// PNG bytes of an image, or nothing when encoding failed. Touches no widget, so it may run on
// any thread.
std::optional<QByteArray> encode_png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) return std::nullopt;
    return bytes;
}

// Not QSaveFile: a write that a full disk cuts short leaves it without an error text
// ("Unknown error"), where the system's own reason is what the user needs.
PngResult write_png_file(const std::optional<QByteArray>& bytes, const std::filesystem::path& file)
{
    if (!bytes) return {false, false, "cannot encode the figure for " + file.string()};
    const std::string_view data(bytes->constData(), static_cast<std::size_t>(bytes->size()));
    if (const std::error_code error = replace_file_contents(file, data))
        return {false, true, "cannot write " + file.string() + ": " + error.message()};
    return {true, false, {}};
}

} // namespace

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
    // A figure is opaque: three channels encode faster than four.
    image = image.convertToFormat(QImage::Format_RGB888);
    const int dots_per_metre = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dots_per_metre);
    image.setDotsPerMeterY(dots_per_metre);
    return image;
}

PngResult save_figure_png(QCustomPlot& figure, const std::filesystem::path& file)
{
    const QImage image = render_figure(figure);
    if (image.isNull()) return {false, false, "cannot draw the figure for " + file.string()};
    return write_png_file(encode_png(image), file);
}

std::array<PngResult, 2> save_figure_pngs(QCustomPlot& figure1, QCustomPlot& figure2,
                                          const std::filesystem::path& file1,
                                          const std::filesystem::path& file2)
{
    const QImage image1 = render_figure(figure1);
    if (image1.isNull()) return {PngResult{false, false, "cannot draw the figure for " + file1.string()}, PngResult{}};
    const QImage image2 = render_figure(figure2);
    // Encoding dominates the saving time; the second figure encodes on another core while the
    // first is encoded and written here. Files are still written in order, F1 first.
    std::future<std::optional<QByteArray>> bytes2;
    if (!image2.isNull()) bytes2 = std::async(std::launch::async, encode_png, image2);
    const PngResult first = write_png_file(encode_png(image1), file1);
    if (!first.saved) return {first, PngResult{}};
    if (image2.isNull()) return {first, PngResult{false, false, "cannot draw the figure for " + file2.string()}};
    return {first, write_png_file(bytes2.get(), file2)};
}

} // namespace fractonix

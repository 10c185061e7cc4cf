#include "figures/figure_png.h"

#include "figures/png_encoding.h"
#include "figures/result_figures.h"
#include "workbook/file_replacing.h"

#include <qcustomplot.h>


#include <cmath>
#include <future>
#include <new>
#include <optional>
#include <string>

namespace fractonix {

namespace {

// PNG bytes of a drawn figure, or nothing when encoding failed. Touches no widget, so it may
// run on any thread. A figure is opaque: three channels encode faster than four, and the
// conversion is done here, off the thread that draws.
std::optional<std::string> encode_png(const QImage& drawn)
{
    const QImage image = drawn.format() == QImage::Format_RGB888
                             ? drawn
                             : drawn.convertToFormat(QImage::Format_RGB888);
    if (image.isNull()) return std::nullopt;
    return encode_rgb_png({image.width(), image.height(), image.bytesPerLine(), image.constBits(),
                           drawn.dotsPerMeterX()});
}

// Not QSaveFile: a write that a full disk cuts short leaves it without an error text
// ("Unknown error"), where the system's own reason is what the user needs.
PngResult write_png_file(const std::optional<std::string>& bytes, const std::filesystem::path& file)
{
    if (!bytes) return {false, false, "cannot encode the figure for " + file.string()};
    if (const std::error_code error = replace_file_contents(file, *bytes))
        return {false, true, "cannot write " + file.string() + ": " + error.message()};
    return {true, false, {}};
}

PngResult not_drawn(const std::filesystem::path& file)
{
    return {false, false, "cannot draw the figure for " + file.string()};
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
    const int dots_per_metre = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dots_per_metre);
    image.setDotsPerMeterY(dots_per_metre);
    return image;
}

PngResult save_figure_png(QCustomPlot& figure, const std::filesystem::path& file)
{
    const QImage image = render_figure(figure);
    if (image.isNull()) return not_drawn(file);
    return write_png_file(encode_png(image), file);
}

std::array<PngResult, 2> save_figure_pngs(QCustomPlot& figure1, QCustomPlot& figure2,
                                          const std::filesystem::path& file1,
                                          const std::filesystem::path& file2)
{
    // Drawing needs the GUI thread; encoding does not. Each image encodes on a core of its own
    // as soon as it is drawn, the first while the second is drawn. Files are still written in
    // order, F1 first, and both encodings end before this returns.
    const QImage image1 = render_figure(figure1);
    if (image1.isNull()) return {not_drawn(file1), PngResult{}};
    auto bytes1 = std::async(std::launch::async, encode_png, image1);
    const QImage image2 = render_figure(figure2);
    std::future<std::optional<std::string>> bytes2;
    if (!image2.isNull()) bytes2 = std::async(std::launch::async, encode_png, image2);
    const PngResult first = write_png_file(bytes1.get(), file1);
    if (!first.saved) return {first, PngResult{}};
    if (image2.isNull()) return {first, not_drawn(file2)};
    return {first, write_png_file(bytes2.get(), file2)};
}

} // namespace fractonix

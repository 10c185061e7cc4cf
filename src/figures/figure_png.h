#pragma once

#include <QImage>

#include <array>
#include <filesystem>
#include <string>

class QCustomPlot;

namespace fractonix {

//! Resolution of the image files [dots per inch]: a 12 × 6 inch figure gives 3600 × 1800.
inline constexpr int png_dpi = 300;

//! The figure drawn at its 12 × 6 inch size and `dpi`, with the resolution recorded in the
//! image. Works on a figure that was never shown. A null image when drawing failed.
QImage render_figure(QCustomPlot& figure, int dpi = png_dpi);

struct PngResult {
    bool saved = false;
    bool os_error = false; //!< the OS refused the file, as opposed to drawing or encoding
    std::string detail;
};

//! Saves the figure as PNG at 300 dpi. The file appears complete or not at all: it is written
//! beside the target and renamed over it.
PngResult save_figure_png(QCustomPlot& figure, const std::filesystem::path& file);

//! Saves a run's two figures, F1 then F2, stopping at the first failure; the second result
//! is default (not saved, no detail) when the first failed.
std::array<PngResult, 2> save_figure_pngs(QCustomPlot& figure1, QCustomPlot& figure2,
                                          const std::filesystem::path& file1,
                                          const std::filesystem::path& file2);

} // namespace fractonix

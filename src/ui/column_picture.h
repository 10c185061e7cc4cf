#pragma once

#include <QPixmap>

#include <filesystem>

namespace fractonix::ui {

//! File name of the column picture in the asset folder.
inline constexpr const char* column_picture_file = "distillation_column_t1_arrowL2T.png";

//! Size of the column picture on the canvas at picture scale 1, in pixels.
inline constexpr int column_picture_width_px = 370;
inline constexpr int column_picture_height_px = 460;

//! Where the column picture stands on the canvas at picture scale 1, in pixels from the left.
inline constexpr int column_picture_left_px = 10;

//! The distillate's product arrow in the picture at scale 1: its head ends at this x and its
//! shaft and head span these rows, in the picture's own pixels.
inline constexpr int distillate_arrow_tip_x_px = 203;
inline constexpr int distillate_arrow_top_px = 61, distillate_arrow_bottom_px = 80;

//! Loads the column picture at 370 × 460 px times `picture_scaling_factor`. The file is drawn at
//! exactly that size, so at scale 1 no resampling happens; other scales use Qt's smooth filter.
//! An unreadable file gives a null pixmap and one line on standard error.
QPixmap load_column_picture(const std::filesystem::path& picture_path, int picture_scaling_factor);

} // namespace fractonix::ui

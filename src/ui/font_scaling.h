#pragma once

#include <QFont>
#include <QString>

class QApplication;

namespace fractonix::ui {

//! Qt has no pixels-per-point setting for widgets, so the program keeps its own: every font the
//! program gives in points goes through `scaled_font`, which turns the size into
//! round(points × scaling_factor) pixels. Sizes in pixels and in characters are never scaled.
void set_scaling_factor(double pixels_per_point);
double scaling_factor();

//! round(points × scaling_factor), at least 1.
int points_to_pixels(double points);

//! A font whose size is given in points and scaled to pixels. An empty family keeps the
//! application's default family.
QFont scaled_font(const QString& family, double points, bool italic = false, bool bold = false);

//! Size in points of the fonts of widgets that set none of their own.
inline constexpr double default_font_points = 9.0;

//! Sets the scaling factor and gives the application's default font its scaled size, so widgets
//! without a font of their own follow the same rule.
void apply_font_scaling(double pixels_per_point);

} // namespace fractonix::ui

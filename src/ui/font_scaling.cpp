#include "ui/font_scaling.h"

#include <QApplication>

#include <algorithm>
#include <cmath>

namespace fractonix::ui {

namespace {
double g_pixels_per_point = 1.35;
}

void set_scaling_factor(double pixels_per_point) { g_pixels_per_point = pixels_per_point; }

double scaling_factor() { return g_pixels_per_point; }

int points_to_pixels(double points)
{
    return std::max(1, static_cast<int>(std::lround(points * g_pixels_per_point)));
}

QFont scaled_font(const QString& family, double points, bool italic, bool bold)
{
    QFont font = QApplication::font();
    if (!family.isEmpty()) font.setFamilies({family});
    font.setPixelSize(points_to_pixels(points));
    font.setItalic(italic);
    font.setBold(bold);
    return font;
}

void apply_font_scaling(double pixels_per_point)
{
    set_scaling_factor(pixels_per_point);
    QFont font = QApplication::font();
    font.setPixelSize(points_to_pixels(default_font_points));
    QApplication::setFont(font);
}

} // namespace fractonix::ui

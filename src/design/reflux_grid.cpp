#include "design/reflux_grid.h"

#include <cmath>

namespace fractonix {

RefluxGrid reflux_grid(double Rmin, double R_from, double R_to, int points)
{
    RefluxGrid grid{Rmin, {}};
    if (points < 1) return grid;
    const bool geometric = std::isfinite(Rmin) && R_from > Rmin;
    const double lowest = geometric ? R_from - Rmin : R_from;
    const double ratio = geometric ? (R_to - Rmin) / lowest : 0.0;
    for (int i = 0; i < points; ++i) {
        const double t = points == 1 ? 0.0 : static_cast<double>(i) / (points - 1);
        double R = geometric ? Rmin + lowest * std::pow(ratio, t) : R_from + (R_to - R_from) * t;
        // The ends are the values asked for, not what the power gives back within an ulp, so a
        // range that ends on a page bound keeps that point.
        if (i == 0) R = R_from;
        if (i == points - 1) R = R_to;
        if (R >= R_page_min && R <= R_page_max) grid.R.push_back(R);
    }
    return grid;
}

std::pair<double, double> default_reflux_range(double Rmin)
{
    // Not finite: no reflux reaches the distillate, and the designs over the page's range say why.
    if (!std::isfinite(Rmin) || Rmin <= 0.0 || 3.0 * Rmin < R_page_min)
        return {R_page_min, R_page_max};
    return {1.05 * Rmin, 3.0 * Rmin};
}

RefluxGrid default_reflux_grid(double Rmin)
{
    const auto [from, to] = default_reflux_range(Rmin);
    return reflux_grid(Rmin, from, to, default_study_points);
}

} // namespace fractonix

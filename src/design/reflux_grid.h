#pragma once

#include "design/reflux_limits.h"

#include <utility>
#include <vector>

namespace fractonix {

//! Points of the default study.
inline constexpr int default_study_points = 40;

//! Reflux ratios to design at, with the minimum they are multiples of.
struct RefluxGrid {
    double Rmin = 0.0;        //!< controlling minimum reflux ratio of the studied settings
    std::vector<double> R;    //!< ascending, each inside the page's range
};

//! `points` ratios from R_from to R_to (both included), spaced geometrically in R − Rmin so
//! they crowd where the curves are steep, next to the minimum. When R_from is not above Rmin
//! the spacing is even instead. Points outside the page's range are left out. The ends are
//! exactly R_from and R_to.
RefluxGrid reflux_grid(double Rmin, double R_from, double R_to, int points);

//! Ends of the default study: 1.05·Rmin to 3·Rmin; where Rmin is 0 (or not finite), or 3·Rmin
//! is below the page's lower bound, the page's range 0.5 to 5 instead.
std::pair<double, double> default_reflux_range(double Rmin);

//! 40 points from 1.05·Rmin to 3·Rmin; where Rmin is 0 (or not finite), or 3·Rmin is below the
//! page's lower bound, the page's range 0.5 to 5 instead.
RefluxGrid default_reflux_grid(double Rmin);

} // namespace fractonix

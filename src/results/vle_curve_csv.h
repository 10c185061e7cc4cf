#pragma once

#include "results/vle_curve.h"

#include <string>

namespace fractonix {

//! The grid as a plain table: the header "x,y,T_bubble,T_dew" and one row per point, numbers
//! in shortest round-trip form, temperatures in °C. The azeotrope, which is no grid point, is
//! left out.
std::string vle_curve_csv(const VleCurve& curve);

} // namespace fractonix

#pragma once

#include "properties/correlation.h"

#include <optional>

namespace fractonix {

//! Temperature [°C] at which the vapour-pressure correlation `Psat` [mmHg] equals P_mmHg,
//! sought outward from `guess_C`; empty when the correlation does not reach P_mmHg within
//! 400 K of the guess (above 1 K).
std::optional<double> saturation_T_C(const Correlation& Psat, double P_mmHg, double guess_C);

} // namespace fractonix

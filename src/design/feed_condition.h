#pragma once

#include "properties/binary_system.h"

#include <array>
#include <string_view>

namespace fractonix {

//! Feed thermal condition q: heat to bring one mole of feed from TF to its bubble point and
//! vaporise it, over its latent heat. zF is the molar feed composition, TF in °C.
double Cal_q(const BinarySystem& sys, double zF, double TF);

//! Residuals (y − q-line, y − equilibrium) at A = (x, y); zero at the feed pinch.
std::array<double, 2> Cal_Feed_Pinch(const BinarySystem& sys, const std::array<double, 2>& A,
                                     double q, double zF);

struct MinimumReflux {
    double Rmin;
    double xpinch;
    double ypinch;
};

//! Minimum reflux from the feed pinch, solved from (0.5, 0.5); xD is the molar distillate.
MinimumReflux Cal_Rmin(const BinarySystem& sys, double q, double zF, double xD);

//! Minimum reflux straight from page values (any composition basis). The distillate is
//! converted at the fixed placeholder 80 °C, the feed at TF. Throws InputError for an unknown
//! system or basis.
double Cal_Input_Rmin_Value(std::string_view system, double FComp, std::string_view FComp_type,
                            double xD_comp, std::string_view xD_type, double TF);

//! Placeholder temperature [°C] at which distillate and bottoms compositions are converted.
inline constexpr double T_placeholder_C = 80.0;

} // namespace fractonix

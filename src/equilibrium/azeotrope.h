#pragma once

#include "properties/binary_system.h"

#include <optional>

namespace fractonix {

//! The liquid x (MVC mole fraction) where the equilibrium vapour equals the liquid, y*(x) = x,
//! at 760 mmHg; none when the curve stays above the diagonal over the whole range.
std::optional<double> azeotrope_x(const BinarySystem& sys);

} // namespace fractonix

#pragma once

#include "properties/binary_system.h"

#include <array>

namespace fractonix {

// Modified Raoult's law with an ideal vapour, Wilson activity coefficients and Antoine vapour
// pressures. x, y are MVC mole fractions; T in °C; P in mmHg. Each routine solves from its own
// fixed start point and returns the solver's last estimate, converged or not.

//! Bubble-point residual P − Σ xi·γi·Pi [mmHg] at temperature T[0].
double DeltaP(const BinarySystem& sys, const std::array<double, 1>& T, double x, double P);
//! Bubble-point temperature [°C], solved from 85 °C.
double BP(const BinarySystem& sys, double x, double P = P_column_mmHg);
//! Vapour in equilibrium with x at its bubble point, solved from 84 °C.
double EquilibriumXY(const BinarySystem& sys, double x, double P = P_column_mmHg);
//! Vapour in equilibrium with x at the given temperature (no solve).
double EquilibriumY(const BinarySystem& sys, double x, double T, double P = P_column_mmHg);
//! Residuals (component-1 relation, bubble-point condition) for m = (T, x) and vapour y.
std::array<double, 2> functionD(const BinarySystem& sys, const std::array<double, 2>& m, double y,
                                double P);
//! (T [°C], x) in equilibrium with vapour y, from the system's own start point.
std::array<double, 2> EquilibriumYX(const BinarySystem& sys, double y, double P = P_column_mmHg);
//! Slope dy/dx of the equilibrium curve at x by central difference (step 1e-4).
double EQslope(const BinarySystem& sys, double x, double P = P_column_mmHg);

//! Bubble point by a direct solve of DeltaP from 75 °C, as the feed condition and the reboiler
//! duty do (a different start from BP's, so the two agree only within the solver tolerance).
double bubble_point_from_75C(const BinarySystem& sys, double x, double P = P_column_mmHg);

//! Start point (T0 [°C], x0) of EquilibriumYX for vapour y.
std::array<double, 2> EquilibriumYX_start(const BinarySystem& sys, double y);

} // namespace fractonix

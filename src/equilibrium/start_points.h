#pragma once

#include "properties/binary_system.h"

#include <array>

namespace fractonix {

// Where the equilibrium solves start. The two original systems at exactly 760 mmHg keep the
// fixed start points their results were made with (and take hybrd's last estimate as it comes);
// every other system or pressure starts from the pure boiling points at its own pressure, and
// its solves must converge.

//! True for "Ethanol-Water System" and "Methanol-Isopropanol System", whose data were fitted
//! near 760 mmHg and whose results there are kept as they were made.
bool is_original_system(const BinarySystem& sys);

//! True only for the original systems at exactly 760 mmHg.
bool uses_fixed_start_points(const BinarySystem& sys, double P_mmHg);

//! Boiling point [°C] of pure component 1 (the MVC) or 2 (the LVC) at P_mmHg: where its
//! vapour pressure equals P. Throws InputError for another component number or a pressure
//! that is not positive, SolutionError when no temperature from −100 to 500 °C reaches P.
double pure_boiling_point_C(const BinarySystem& sys, int component, double P_mmHg);

//! Start [°C] of a bubble-point solve of liquid x: `T_fixed_C` (the solve's own fixed start)
//! for the original two at 760 mmHg, else x·Tb1 + (1 − x)·Tb2 at P_mmHg.
double bubble_point_start_C(const BinarySystem& sys, double x, double P_mmHg, double T_fixed_C);

//! Start point (T0 [°C], x0) of EquilibriumYX for vapour y. Away from the fixed start points:
//! T0 = y·Tb1 + (1 − y)·Tb2, and x0 the liquid Raoult's law gives at T0,
//! y / (y + (1 − y)·P1(T0)/P2(T0)).
std::array<double, 2> EquilibriumYX_start(const BinarySystem& sys, double y, double P_mmHg);

} // namespace fractonix

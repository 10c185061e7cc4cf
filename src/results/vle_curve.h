#pragma once

#include "properties/binary_system.h"

#include <optional>
#include <vector>

namespace fractonix {

//! Where the equilibrium vapour equals the liquid.
struct AzeotropePoint {
    double x = 0.0;   //!< MVC mole fraction
    double T_C = 0.0; //!< boiling temperature [°C]
};

//! One system's pure boiling points and azeotrope at one pressure, as listings show them.
struct SystemSummary {
    double Tb1_C = 0.0, Tb2_C = 0.0; //!< component 1 (MVC) and 2 [°C]
    std::optional<AzeotropePoint> azeotrope;
};

SystemSummary summarize_system(const BinarySystem& sys, double P_mmHg = P_column_mmHg);

//! One point of the equilibrium diagrams: y in equilibrium with liquid x at its bubble point,
//! and the dew point of a vapour of composition x.
struct VlePoint {
    double x = 0.0, y = 0.0;
    double T_bubble_C = 0.0, T_dew_C = 0.0;
};

//! The x-y and T-x-y diagrams' data on an even grid of `points` values of x from 0 to 1.
struct VleCurve {
    double P_mmHg = P_column_mmHg;
    std::vector<VlePoint> points;
    std::optional<AzeotropePoint> azeotrope;
};

inline constexpr int vle_default_points = 101;
inline constexpr int vle_min_points = 2, vle_max_points = 10001;

VleCurve vle_curve(const BinarySystem& sys, double P_mmHg = P_column_mmHg,
                   int points = vle_default_points);

} // namespace fractonix

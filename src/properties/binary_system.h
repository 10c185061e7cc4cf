#pragma once

#include "properties/component_parameters.h"

#include <array>
#include <string>
#include <string_view>

namespace fractonix {

//! One standard atmosphere [mmHg]: the default column pressure, and the one pressure at which
//! the two original systems keep their fixed start points.
inline constexpr double P_standard_mmHg = 760.0;

inline constexpr std::string_view ethanol_water_id = "Ethanol-Water System";
inline constexpr std::string_view methanol_isopropanol_id = "Methanol-Isopropanol System";

//! One built-in mixture: component 1 is always the more-volatile component (MVC).
//! Every calculation receives the system explicitly, so one calculation uses one system
//! throughout and the core keeps no selection of its own.
struct BinarySystem {
    std::string_view id;
    const ComponentParameters& comp1;
    const ComponentParameters& comp2;
    const SystemParameters& params;

    std::string_view MVC() const { return params.MVC; }
};

extern const BinarySystem ethanol_water;
extern const BinarySystem methanol_isopropanol;

//! The systems in the selector's order.
const std::array<const BinarySystem*, 2>& all_systems();

//! The system table: identifier → system. Throws InputError for any other text.
const BinarySystem& system_by_id(std::string_view id);

} // namespace fractonix

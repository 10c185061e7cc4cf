#include "cli/settings_bounds.h"

#include "numeric/rounding.h"
#include "properties/binary_system.h"
#include "properties/mixture.h"

#include <array>
#include <stdexcept>

namespace fractonix::cli {

namespace {

using numeric::TypedNumber;

struct FixedBounds {
    std::string_view field;
    TypedNumber minimum, maximum;
};

// The page's own bounds, typed as the page writes them in its labels.
const std::array<FixedBounds, 9> fixed_bounds{{
    {"FRate", TypedNumber::integer(0), TypedNumber::integer(10000000)},
    {"FComp", TypedNumber::real(0.1), TypedNumber::real(0.8)},
    {"TF", TypedNumber::integer(20), TypedNumber::integer(90)},
    {"xD_comp", TypedNumber::real(0.5), TypedNumber::real(0.8)},
    {"xB_comp", TypedNumber::integer(0), TypedNumber::real(0.5)},
    {"R", TypedNumber::real(0.5), TypedNumber::integer(5)},
    {"f1", TypedNumber::real(0.65), TypedNumber::real(0.9)},
    {"f2", TypedNumber::real(0.85), TypedNumber::real(0.95)},
    {"TS_val", TypedNumber::integer(150), TypedNumber::integer(915)},
}};

// Ethanol-water tops out at a molar 0.8 (the azeotrope lies just above); the page carries
// that limit into the mass basis rounded to 2 decimals. Methanol-isopropanol has no azeotrope.
TypedNumber distillate_maximum(const DesignSettings& s)
{
    if (s.system != ethanol_water_id) return TypedNumber::integer(1);
    if (s.xD_type == "mass fraction")
        return TypedNumber::real(numeric::round_half_even(mol_to_mass(ethanol_water, 0.8), 2));
    return TypedNumber::real(0.8);
}

} // namespace

std::string NumberBounds::text() const
{
    return numeric::format_number(minimum) + "-" + numeric::format_number(maximum);
}

NumberBounds page_bounds(std::string_view field, const DesignSettings& s)
{
    for (const FixedBounds& b : fixed_bounds) {
        if (b.field != field) continue;
        if (field == "xD_comp")
            return {b.minimum, distillate_maximum(s), s.system + ", " + s.xD_type};
        return {b.minimum, b.maximum, {}};
    }
    throw std::logic_error("page_bounds: no bounds for \"" + std::string(field) + "\"");
}

} // namespace fractonix::cli

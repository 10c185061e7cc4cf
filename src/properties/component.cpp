/*
 * Picks the Correlation member for a PropertyKind and returns it by reference, so changes made
 * through the non-const overload land in the component itself.
 */
#include "properties/component.h"

namespace fractonix {

Correlation& Component::correlation(PropertyKind kind)
{
    switch (kind) {
    case PropertyKind::vapor_pressure: return vapor_pressure;
    case PropertyKind::liquid_density: return liquid_density;
    case PropertyKind::heat_of_vaporization: return heat_of_vaporization;
    case PropertyKind::liquid_heat_capacity: return liquid_heat_capacity;
    case PropertyKind::liquid_viscosity: return liquid_viscosity;
    case PropertyKind::surface_tension: break;
    }
    return surface_tension;
}

const Correlation& Component::correlation(PropertyKind kind) const
{
    // The cast only shares the switch; the non-const overload modifies nothing.
    return const_cast<Component&>(*this).correlation(kind);
}

} // namespace fractonix

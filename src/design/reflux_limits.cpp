#include "design/reflux_limits.h"

#include "equilibrium/start_points.h"

namespace fractonix {

RefluxLimits reflux_limits(const DesignSettings& s)
{
    if (uses_fixed_start_points(system_by_id(s.system), s.P_mmHg())) return {R_page_min, R_page_max};
    return {0.05, 50.0};
}

} // namespace fractonix

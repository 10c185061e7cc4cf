#include "results/vle_curve.h"

#include "equilibrium/start_points.h"
#include "equilibrium/vle.h"

namespace fractonix {

SystemSummary summarize_system(const BinarySystem& sys, double P_mmHg)
{
    return {pure_boiling_point_C(sys, 1, P_mmHg), pure_boiling_point_C(sys, 2, P_mmHg),
            find_azeotrope(sys, P_mmHg)};
}

VleCurve vle_curve(const BinarySystem& sys, double P_mmHg, int points)
{
    VleCurve curve;
    curve.P_mmHg = P_mmHg;
    for (int i = 0; i < points; ++i) {
        // i/(n − 1) rather than a running sum, so the grid ends exactly on 0 and 1.
        const double x = static_cast<double>(i) / (points - 1);
        // y as the design's own curve gives it, so the diagram and the staircases agree.
        curve.points.push_back({x, EquilibriumXY(sys, x, P_mmHg), BP(sys, x, P_mmHg),
                                EquilibriumYX(sys, x, P_mmHg)[0]});
    }
    curve.azeotrope = find_azeotrope(sys, P_mmHg);
    return curve;
}

} // namespace fractonix

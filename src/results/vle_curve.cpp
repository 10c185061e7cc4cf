#include "results/vle_curve.h"

#include "equilibrium/azeotrope.h"
#include "equilibrium/vle.h"

namespace fractonix {

namespace {

std::optional<AzeotropePoint> azeotrope_point(const BinarySystem& sys, double P_mmHg)
{
    const std::optional<double> x = azeotrope_x(sys);
    if (!x) return std::nullopt;
    return AzeotropePoint{*x, BP(sys, *x, P_mmHg)};
}

} // namespace

SystemSummary summarize_system(const BinarySystem& sys, double P_mmHg)
{
    return {BP(sys, 1.0, P_mmHg), BP(sys, 0.0, P_mmHg), azeotrope_point(sys, P_mmHg)};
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
    curve.azeotrope = azeotrope_point(sys, P_mmHg);
    return curve;
}

} // namespace fractonix

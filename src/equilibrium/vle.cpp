#include "equilibrium/vle.h"

#include "numeric/derivative.h"
#include "numeric/root_finder.h"
#include "properties/phys_properties.h"

namespace fractonix {

namespace {

double bubble_point_from(const BinarySystem& sys, double x, double P, double T_start)
{
    return numeric::solve<1>([&](const std::array<double, 1>& T) {
        return std::array<double, 1>{DeltaP(sys, T, x, P)};
    }, {T_start})[0];
}

} // namespace

double DeltaP(const BinarySystem& sys, const std::array<double, 1>& T, double x, double P)
{
    const Phys_properties pp(sys, T[0]);
    const auto [P1, P2] = pp.VaporPressure();
    const auto [g1, g2] = pp.Wilson(x);
    const double Pcal = P1 * x * g1 + P2 * (1.0 - x) * g2;
    return P - Pcal;
}

double BP(const BinarySystem& sys, double x, double P) { return bubble_point_from(sys, x, P, 85.0); }

double bubble_point_from_75C(const BinarySystem& sys, double x, double P)
{
    return bubble_point_from(sys, x, P, 75.0);
}

double EquilibriumXY(const BinarySystem& sys, double x, double P)
{
    const double Tb = bubble_point_from(sys, x, P, 84.0);
    return EquilibriumY(sys, x, Tb, P);
}

double EquilibriumY(const BinarySystem& sys, double x, double T, double P)
{
    const Phys_properties pp(sys, T);
    const double g1 = pp.Wilson(x).first;
    const double P1 = pp.VaporPressure().first;
    return x * g1 * P1 / P;
}

std::array<double, 2> functionD(const BinarySystem& sys, const std::array<double, 2>& m, double y,
                                double P)
{
    const double T = m[0];
    const double x = m[1];
    const Phys_properties pp(sys, T);
    const auto [P1, P2] = pp.VaporPressure();
    const auto [g1, g2] = pp.Wilson(x);
    return {P * y - P1 * x * g1, P - P1 * x * g1 - P2 * (1.0 - x) * g2};
}

std::array<double, 2> EquilibriumYX_start(const BinarySystem& sys, double y)
{
    if (sys.id == methanol_isopropanol_id) return {72.0, 0.5};
    // Ethanol-water: the azeotrope makes the curve flat near the top, so the start liquid
    // follows the vapour band.
    double x0 = 0.01;
    if (y >= 0.75 && y <= 1.0) x0 = y;
    else if (y >= 0.6 && y < 0.75) x0 = 0.55;
    else if (y >= 0.5 && y < 0.6) x0 = 0.3;
    else if (y >= 0.35 && y < 0.5) x0 = 0.1;
    return {78.0, x0};
}

std::array<double, 2> EquilibriumYX(const BinarySystem& sys, double y, double P)
{
    return numeric::solve<2>([&](const std::array<double, 2>& m) { return functionD(sys, m, y, P); },
                             EquilibriumYX_start(sys, y));
}

double EQslope(const BinarySystem& sys, double x, double P)
{
    return numeric::central_difference([&](double xi) { return EquilibriumXY(sys, xi, P); }, x);
}

} // namespace fractonix

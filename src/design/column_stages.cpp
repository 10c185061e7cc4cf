#include "design/column_stages.h"

#include "design/efficiency.h"
#include "design/operating_lines.h"
#include "equilibrium/vle.h"
#include "numeric/number_text.h"
#include "numeric/root_finder.h"

#include <cmath>
#include <ostream>

namespace fractonix {

std::array<double, 2> Cal_B_D(const std::array<double, 2>& A, double F_mol, double zF, double xD,
                              double xB)
{
    const double D = A[0];
    const double B = A[1];
    return {F_mol - D - B, F_mol * zF - D * xD - B * xB};
}

std::array<double, 2> product_flows(double F_mol, double zF, double xD, double xB)
{
    return numeric::solve<2>(
        [&](const std::array<double, 2>& A) { return Cal_B_D(A, F_mol, zF, xD, xB); },
        {F_mol / 2.0, F_mol / 2.0});
}

double ColumnStages(const BinarySystem& sys, const std::array<double, 1>& xB_trial, double xD,
                    double F, double zF, double q, double R, int Na, StageProfile& profile,
                    std::ostream* diagnostics)
{
    const double xB = xB_trial[0];
    const auto [D, B] = product_flows(F, zF, xD, xB);
    const SectionFlows flows = section_flows(D, B, R, q, F);
    profile.xint = operating_line_intersection(R, q, xD, zF);
    profile.xp.assign(1, xD);
    profile.yp.assign(1, xD);
    profile.xp.reserve(2 * static_cast<std::size_t>(Na) + 1);
    profile.yp.reserve(2 * static_cast<std::size_t>(Na) + 1);

    double x_previous = xD;
    double Eo_next = 0.0; // chosen at the end of each stage for the stage below
    for (int k = 1; k <= Na; ++k) {
        const double y = profile.yp.back();
        profile.yp.push_back(y);
        const auto [T_star, x_star] = EquilibriumYX(sys, y);
        const StageEfficiency e = stage_efficiency(sys, x_star, T_star, R, flows.Vb, flows.Lb);
        const double Eo = (k == 1) ? e.EoR : Eo_next;
        // Murphree liquid efficiency: the stage removes Eo of the approach to equilibrium.
        const double x = x_star + (1.0 - Eo) * (x_previous - x_star);
        profile.xp.push_back(x);
        profile.xp.push_back(x);
        if (diagnostics) *diagnostics << numeric::format_shortest(Eo) << '\n';
        if (x > profile.xint[0]) {
            profile.yp.push_back(rectifying_line(x, R, xD));
            Eo_next = e.EoR;
        } else {
            profile.yp.push_back(stripping_line(x, xB, profile.xint));
            Eo_next = e.EoS;
        }
        x_previous = x;
    }
    return xB - x_previous;
}

BottomsSolution solve_bottoms(const BinarySystem& sys, double xB_op, double xD, double F, double zF,
                              double q, double R, int Na, std::ostream* diagnostics)
{
    StageProfile scratch;
    const auto root = numeric::solve<1>(
        [&](const std::array<double, 1>& xB) {
            return std::array<double, 1>{
                ColumnStages(sys, xB, xD, F, zF, q, R, Na, scratch, diagnostics)};
        },
        {xB_op});
    // The solver's last evaluation need not be at the point it returns: evaluate once more so
    // the profile belongs to the root itself.
    BottomsSolution solution{root[0], 0.0, {}};
    const double residual =
        ColumnStages(sys, root, xD, F, zF, q, R, Na, solution.profile, diagnostics);
    solution.xB_check = std::fabs(residual);
    return solution;
}

} // namespace fractonix

#include "results/figure_data.h"

#include "equilibrium/vle.h"

#include <stdexcept>
#include <string>

namespace fractonix {

namespace {

Polyline segment(double x0, double y0, double x1, double y1) { return {{x0, x1}, {y0, y1}}; }

void require_pair(const std::vector<double>& x, const std::vector<double>& y, const char* name)
{
    if (x.size() != y.size() || x.empty())
        throw std::invalid_argument(std::string("figures: ") + name + " has " +
                                    std::to_string(x.size()) + " x and " +
                                    std::to_string(y.size()) + " y values");
}

} // namespace

Polyline equilibrium_curve(const BinarySystem& sys)
{
    Polyline curve;
    curve.x.reserve(101);
    curve.y.reserve(101);
    for (int j = 0; j <= 100; ++j) {
        const double xe = j * 0.01;
        curve.x.push_back(xe);
        curve.y.push_back(EquilibriumXY(sys, xe, P_column_mmHg));
    }
    return curve;
}

void check_figure_input(const DesignResult& r)
{
    if (!r.valid) throw std::invalid_argument("figures: the result is not valid");
    require_pair(r.xp, r.yp, "the efficiency staircase");
    require_pair(r.xpe, r.ype, "the equilibrium staircase");
    require_pair(r.xpe_after, r.ype_after, "the staircase to the calculated bottoms");
    if (r.xT.size() != r.yT.size() || r.xT.size() != r.TT.size() || r.xT.empty())
        throw std::invalid_argument("figures: the tray profile has " + std::to_string(r.xT.size()) +
                                    " x, " + std::to_string(r.yT.size()) + " y and " +
                                    std::to_string(r.TT.size()) + " temperatures");
}

McCabeThieleLines mccabe_thiele_lines(const DesignResult& r, Polyline equilibrium)
{
    check_figure_input(r);
    const auto [xint_x, xint_y] = r.xint;
    McCabeThieleLines lines;
    lines.equilibrium = std::move(equilibrium);
    lines.diagonal = {{0.0, 0.5, 1.0}, {0.0, 0.5, 1.0}};
    lines.q_line = segment(r.zF, r.zF, xint_x, xint_y);
    lines.rectifying = segment(r.xD, r.xD, xint_x, xint_y);
    lines.stripping = segment(r.xB, r.xB, xint_x, xint_y);
    lines.control_stripping = segment(r.xB_op, r.xB_op, xint_x, xint_y);
    lines.min_reflux_rectifying = segment(r.xD, r.xD, r.xpinch, r.ypinch);
    if (r.pinch == "tangent") // straight on through the touching point to the q-line corner
        lines.min_reflux_rectifying = {{r.xD, r.xtangent, r.xpinch}, {r.xD, r.ytangent, r.ypinch}};
    lines.min_reflux_stripping = segment(r.xB_op, r.xB_op, r.xpinch, r.ypinch);
    return lines;
}

McCabeThieleLines rated_column_lines(const DesignResult& r, Polyline equilibrium)
{
    if (!r.valid) throw std::invalid_argument("figures: the rating is not valid");
    require_pair(r.xp, r.yp, "the rated staircase");
    const auto [xint_x, xint_y] = r.xint;
    McCabeThieleLines lines;
    lines.equilibrium = std::move(equilibrium);
    lines.diagonal = {{0.0, 0.5, 1.0}, {0.0, 0.5, 1.0}};
    lines.q_line = segment(r.zF, r.zF, xint_x, xint_y);
    lines.rectifying = segment(r.xD, r.xD, xint_x, xint_y);
    lines.stripping = segment(r.xB, r.xB, xint_x, xint_y);
    return lines;
}

} // namespace fractonix

#include "equilibrium/azeotrope.h"

#include "equilibrium/vle.h"

#include <boost/math/tools/toms748_solve.hpp>

#include <cstdint>

namespace fractonix {

namespace {

// Samples of y*(x) − x between the ends. Both systems' curves cross the diagonal at most once,
// and an azeotrope near a pure end would lie outside any distillate the page accepts.
constexpr int samples = 40;
constexpr double x_first = 0.01, x_last = 0.999;

} // namespace

std::optional<double> azeotrope_x(const BinarySystem& sys)
{
    const auto above_diagonal = [&sys](double x) { return EquilibriumXY(sys, x) - x; };
    double a = x_first;
    double fa = above_diagonal(a);
    for (int i = 1; i <= samples; ++i) {
        const double b = x_first + (x_last - x_first) * i / samples;
        const double fb = above_diagonal(b);
        if ((fa > 0.0) != (fb > 0.0)) {
            std::uintmax_t iterations = 60;
            const auto [lo, hi] = boost::math::tools::toms748_solve(
                above_diagonal, a, b, fa, fb, boost::math::tools::eps_tolerance<double>(),
                iterations);
            return 0.5 * (lo + hi);
        }
        a = b;
        fa = fb;
    }
    return std::nullopt;
}

} // namespace fractonix

#include "numeric/derivative.h"
#include "numeric/polynomial_integral.h"
#include "numeric/root_finder.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fractonix::numeric;

TEST(RootFinder, SolvesOneAndTwoVariableSystems)
{
    SolveReport report;
    const double root = solve_scalar([](double x) { return x * x - 2.0; }, 1.0, &report);
    EXPECT_NEAR(root, std::sqrt(2.0), 1e-12);
    EXPECT_EQ(report.info, 1);
    EXPECT_GT(report.evaluations, 0);

    // x² + y² = 4 and x = y, from a start off the solution.
    const auto xy = solve<2>(
        [](const std::array<double, 2>& v) {
            return std::array<double, 2>{v[0] * v[0] + v[1] * v[1] - 4.0, v[0] - v[1]};
        },
        {1.0, 0.5});
    EXPECT_NEAR(xy[0], std::sqrt(2.0), 1e-10);
    EXPECT_NEAR(xy[1], std::sqrt(2.0), 1e-10);
}

TEST(RootFinder, ReturnsTheLastEstimateWhenThereIsNoRoot)
{
    SolveReport report;
    const double estimate = solve_scalar([](double x) { return x * x + 1.0; }, 3.0, &report);
    EXPECT_TRUE(std::isfinite(estimate));
    EXPECT_NE(report.info, 1);
    EXPECT_LE(report.evaluations, 200 * 2 + 2);
}

TEST(Derivative, CentralDifferenceWithTheFixedStep)
{
    // For a cubic the central difference errs by exactly h²·f'''/6.
    auto cubic = [](double x) { return x * x * x; };
    EXPECT_NEAR(central_difference(cubic, 2.0), 12.0 + 1e-8, 1e-9);
    EXPECT_NEAR(central_difference([](double x) { return std::sin(x); }, 0.3), std::cos(0.3), 1e-8);
}

TEST(PolynomialIntegral, MatchesAFineQuadratureAndIsAntisymmetric)
{
    const std::array<double, 5> c{238.308038502899, -2.38064232646184, 0.0133170564597485,
                                  -3.19962372614431e-05, 3.15051120535816e-08};
    const double a = 298.15, b = 353.15;
    // Composite Simpson on 2000 panels is exact for cubics and within ~1e-10 here.
    const int n = 2000;
    const double h = (b - a) / n;
    auto cp = [&c](double T) { return c[0] + T * (c[1] + T * (c[2] + T * (c[3] + T * c[4]))); };
    double simpson = cp(a) + cp(b);
    for (int i = 1; i < n; ++i) simpson += (i % 2 ? 4.0 : 2.0) * cp(a + i * h);
    simpson *= h / 3.0;
    EXPECT_NEAR(integrate_quartic(c, a, b), simpson, 1e-8 * std::fabs(simpson));
    EXPECT_DOUBLE_EQ(integrate_quartic(c, b, a), -integrate_quartic(c, a, b));
    EXPECT_EQ(integrate_quartic(c, a, a), 0.0);
}

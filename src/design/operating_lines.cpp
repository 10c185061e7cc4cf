#include "design/operating_lines.h"

#include <cmath>
#include <utility>

namespace fractonix {

std::array<double, 2> operating_line_intersection(double R, double q, double xD, double zF)
{
    // A saturated liquid's q-line is vertical, x = zF: it meets the rectifying line there.
    if (q == 1.0) return {zF, rectifying_line(zF, R, xD)};
    // a·x − y = b for each line; Gaussian elimination with partial pivoting, as a general
    // 2×2 solver would do it.
    double a1 = R / (R + 1.0), b1 = -xD / (R + 1.0);
    double a2 = q / (q - 1.0), b2 = zF / (q - 1.0);
    if (std::fabs(a2) > std::fabs(a1)) {
        std::swap(a1, a2);
        std::swap(b1, b2);
    }
    const double l = a2 * (1.0 / a1);
    const double u22 = -1.0 - l * -1.0;
    const double y2 = b2 - l * b1;
    const double y = y2 / u22;
    const double x = (b1 - -1.0 * y) / a1;
    return {x, y};
}

double rectifying_line(double x, double R, double xD)
{
    return R / (R + 1.0) * x + xD / (R + 1.0);
}

double stripping_line(double x, double xB, const std::array<double, 2>& xint)
{
    const auto [xi, yi] = xint;
    return (yi - xB) / (xi - xB) * x + (xi - yi) / (xi - xB) * xB;
}

double operating_line(double x, double R, double xD, double xB, const std::array<double, 2>& xint)
{
    return x > xint[0] ? rectifying_line(x, R, xD) : stripping_line(x, xB, xint);
}

SectionFlows section_flows(double D, double B, double R, double q, double F)
{
    const double L = R * D;
    const double V = L + D;
    return {D, B, L, V, L + q * F, V - (1.0 - q) * F};
}

} // namespace fractonix

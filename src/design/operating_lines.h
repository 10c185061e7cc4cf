#pragma once

#include <array>

namespace fractonix {

//! Intersection (x, y) of the rectifying line and the q-line, by direct solution of the 2×2
//! system; for q = 1, where the q-line is vertical, the rectifying line at x = zF.
std::array<double, 2> operating_line_intersection(double R, double q, double xD, double zF);

//! Rectifying line y = R/(R + 1)·x + xD/(R + 1).
double rectifying_line(double x, double R, double xD);

//! Stripping line through (xB, xB) and xint.
double stripping_line(double x, double xB, const std::array<double, 2>& xint);

//! The operating line that serves liquid x: rectifying strictly above xint_x, else stripping.
double operating_line(double x, double R, double xD, double xB, const std::array<double, 2>& xint);

//! Section flows [mol/s] for product flows D, B and feed F with condition q.
struct SectionFlows {
    double D, B, L, V, Lb, Vb;
};
SectionFlows section_flows(double D, double B, double R, double q, double F);

} // namespace fractonix

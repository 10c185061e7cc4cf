#pragma once

#include <array>

namespace fractonix::numeric {

//! Integral of A + B·T + C·T² + D·T³ + E·T⁴ from T1 to T2 (T in K, result in the unit of the
//! polynomial times K).
//!
//! Written in closed form rather than by adaptive Gauss–Kronrod quadrature: a 21-point
//! Kronrod rule integrates a quartic exactly on its first interval, so the quadrature's
//! answer is the exact integral up to rounding. The antiderivative evaluated by Horner's rule
//! at both ends carries a relative rounding error near 1e-14 for liquid temperatures, far
//! below the quadrature's 1.49e-8 tolerance.
inline double quartic_antiderivative(const double* c, double T)
{
    return T * (c[0] + T * (c[1] / 2.0 + T * (c[2] / 3.0 + T * (c[3] / 4.0 + T * (c[4] / 5.0)))));
}

inline double integrate_quartic(const std::array<double, 5>& c, double T1, double T2)
{
    return quartic_antiderivative(c.data(), T2) - quartic_antiderivative(c.data(), T1);
}

} // namespace fractonix::numeric

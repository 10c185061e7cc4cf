#pragma once

#include <algorithm>
#include <cmath>

// Half a unit in the last printed digit of a reference value: a value printed as 0.44502 is
// checked to ±0.000005.
inline double half_unit_of_last_digit(int decimals) { return 0.5 * std::pow(10.0, -decimals); }

// Relative tolerance with an absolute floor, for identities that hold up to rounding.
inline double relative_tolerance(double reference, double rel, double floor = 1e-12)
{
    return std::max(floor, rel * std::fabs(reference));
}

#pragma once

#include <cfenv>
#include <cmath>

namespace fractonix::numeric {

//! Rounds to k decimals the way every table, label and bound of the program does: scale by
//! 10^k, round to the nearest integer with exact halves to even, scale back. So 0.0625 to 3
//! decimals gives 0.062 (62.5 is a tie), and 0.29 − 0.01 keeps its binary tail.
inline double round_half_even(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::nearbyint(value * scale) / scale; // nearbyint follows FE_TONEAREST: ties to even
}

} // namespace fractonix::numeric

#pragma once

#include <cmath>
#include <initializer_list>
#include <ranges>

namespace fractonix::numeric {

//! True when no value is NaN or infinite (an empty range passes).
template <std::ranges::input_range Values>
bool all_finite(const Values& values)
{
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

inline bool all_finite(std::initializer_list<double> values)
{
    return all_finite<std::initializer_list<double>>(values);
}

} // namespace fractonix::numeric

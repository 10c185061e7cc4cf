#pragma once

namespace fractonix::numeric {

//! Central-difference derivative (f(x + h) − f(x − h)) / 2h with the design's fixed step.
template <class F>
double central_difference(F&& f, double x, double h = 1e-4)
{
    return (f(x + h) - f(x - h)) / (2.0 * h);
}

} // namespace fractonix::numeric

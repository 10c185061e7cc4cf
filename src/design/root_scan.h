#pragma once

#include <functional>
#include <vector>

namespace fractonix {

//! Every zero of a function of one variable on an interval, found by scanning it.
struct RootScan {
    std::vector<double> roots; //!< where the function passes through zero, ascending
    std::vector<double> jumps; //!< where it changes sign by a jump instead, ascending
    //! The least and greatest points where a finite value was found, and the values there;
    //! NaN when no sample was finite.
    double lo, hi, f_lo, f_hi;
};

//! Samples `f` at `intervals` + 1 evenly spaced points of [lo, hi] and narrows every sign
//! change between neighbouring finite samples to the last representable bracket. A sign
//! change is a root only when the function's values at the narrowed bracket's ends have come
//! together (their gap a millionth of the gap at the samples, or less); a gap that stays open
//! is a jump, as where a stepping passes an azeotrope. A sample that is not finite ends the
//! range there: the edge of the finite values is found between it and its finite neighbour,
//! and a sign change up to that edge still counts. Two zeros within one interval of the
//! sampling that cancel each other's sign change are not seen.
RootScan scan_roots(const std::function<double(double)>& f, double lo, double hi, int intervals);

} // namespace fractonix

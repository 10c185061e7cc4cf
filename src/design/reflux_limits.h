#pragma once

namespace fractonix {

//! The page's operational reflux range L/D. A reflux study never designs outside it, and the
//! recommended range must fit inside it to be offered.
inline constexpr double R_page_min = 0.5;
inline constexpr double R_page_max = 5.0;

//! The recommended reflux range, as multiples of the controlling minimum reflux ratio: the
//! rule-of-thumb band where the trays and the reboiler duty together cost least.
inline constexpr double R_recommended_low = 1.2;
inline constexpr double R_recommended_high = 1.5;

} // namespace fractonix

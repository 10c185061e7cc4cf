#pragma once

#include <optional>
#include <string>

namespace fractonix {

//! Bounds of a tray efficiency the user sets in place of the correlation's (fraction,
//! inclusive). Below 0.1 a column would need ten times its equilibrium stages, beyond anything
//! a preliminary design sizes; above 1 a tray would do more than an equilibrium stage.
inline constexpr double Eo_user_min = 0.1;
inline constexpr double Eo_user_max = 1.0;

//! Whether a set efficiency lies within its bounds (an empty one always does).
bool Eo_user_accepted(const std::optional<double>& Eo_user);

//! "0.1-1", as fields and messages quote the bounds.
std::string Eo_user_range_text();

} // namespace fractonix

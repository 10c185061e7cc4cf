#pragma once

#include <vector>

namespace fractonix::ui {

//! Interface settings derived from the widest monitor.
struct ResolutionChoice {
    double scaling_factor = 1.35; //!< pixels per typographic point for every font given in points
    int entry_widget_width = 32;  //!< width of fields, option menus and value boxes, in characters
};

//! One row of `resolution_options_dict`, keyed by a monitor width in pixels.
struct ResolutionRow {
    int width_px;
    double scaling_adjustment_factor;
    int entry_widget_width;
};

//! The table in ascending key order. The 1920 row never applies (see `choose_resolution`) but is
//! kept so the table reads as the rule was written.
inline constexpr ResolutionRow resolution_options_dict[] = {
    {1280, 0.7, 30},
    {1366, 0.8, 32},
    {1600, 0.8333333333333334, 30},
    {1920, 1.0, 30},
};

//! Picks the row of the widest monitor. Monitors 1920 px and wider keep the base values. A widest
//! monitor narrower than 1280 px has no row of its own and takes the 1280 row, the closest fit for
//! a small screen; no monitor at all keeps the base values.
ResolutionChoice choose_resolution(const std::vector<int>& monitor_widths_px);

} // namespace fractonix::ui

#include "ui/resolution.h"

#include <algorithm>

namespace fractonix::ui {

ResolutionChoice choose_resolution(const std::vector<int>& monitor_widths_px)
{
    ResolutionChoice choice;
    if (monitor_widths_px.empty()) return choice;

    const int max_width = *std::max_element(monitor_widths_px.begin(), monitor_widths_px.end());
    if (max_width >= 1920) return choice;

    const ResolutionRow* chosen = &resolution_options_dict[0];
    for (const auto& row : resolution_options_dict) {
        if (row.width_px <= max_width) chosen = &row;
    }
    choice.scaling_factor *= chosen->scaling_adjustment_factor;
    choice.entry_widget_width = chosen->entry_widget_width;
    return choice;
}

} // namespace fractonix::ui

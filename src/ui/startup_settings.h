#pragma once

#include "run/base_folder.h"

#include <filesystem>
#include <functional>
#include <vector>

namespace fractonix::ui {

//! Settings computed once before the main window exists and read-only afterwards.
struct StartupSettings {
    double scaling_factor = 1.35;     //!< pixels per point for fonts given in points
    int entry_widget_width = 32;      //!< characters
    int picture_scaling_factor = 1;   //!< scale of the column canvas and picture
    std::filesystem::path main_path;  //!< base folder of the results tree
    std::filesystem::path asset_folder;
    std::filesystem::path icon_path;  //!< absolute path of the window icon

    //! Absolute path of a file in the asset folder, e.g. asset("azure-light.qss").
    std::filesystem::path asset(const char* file_name) const { return asset_folder / file_name; }
};

//! Where the monitor widths come from; tests replace it with fixed lists.
using MonitorWidthSource = std::function<std::vector<int>()>;

//! Widths in physical pixels of the monitors Qt reports (needs a QGuiApplication).
std::vector<int> screen_widths_px();

//! The user's documents folder (QStandardPaths), or the home folder when the platform has none.
std::filesystem::path documents_folder();

//! Where the results tree may go: the program's folder when `writable` says so, else the
//! documents folder that `documents` gives (plus "Fractonix"). Tests replace both.
struct ResultsBaseSeams {
    WritableTest writable = folder_writable;
    std::function<std::filesystem::path()> documents = documents_folder;
};

//! The start-up settings for the given monitors and the folder of the running executable.
StartupSettings compute_startup_settings(const std::vector<int>& monitor_widths_px,
                                         const std::filesystem::path& executable_folder,
                                         const ResultsBaseSeams& results_base = {});

//! The settings of the running program: real monitors, real executable folder.
StartupSettings startup_settings_from(const MonitorWidthSource& monitor_widths = screen_widths_px);

} // namespace fractonix::ui

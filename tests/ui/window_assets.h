#pragma once

// Start-up settings that find the program's icon and pictures in the source tree, for the tests
// of windows that open beside the main window.

#include "ui/startup_settings.h"

inline fractonix::ui::StartupSettings real_assets()
{
    fractonix::ui::StartupSettings settings =
        fractonix::ui::compute_startup_settings({1920}, "/opt/fractonix/bin");
    settings.asset_folder = FRACTONIX_SOURCE_ASSETS;
    settings.icon_path = settings.asset("vantoricon.ico");
    return settings;
}

#include "ui/startup_settings.h"

#include "run/base_folder.h"
#include "ui/asset_folder.h"
#include "ui/resolution.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>

#include <cmath>

namespace fractonix::ui {

std::vector<int> screen_widths_px()
{
    std::vector<int> widths;
    for (const QScreen* screen : QGuiApplication::screens()) {
        // Geometry is in device-independent pixels; the table is keyed by physical ones.
        widths.push_back(static_cast<int>(
            std::lround(screen->geometry().width() * screen->devicePixelRatio())));
    }
    return widths;
}

std::filesystem::path documents_folder()
{
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty()) documents = QDir::homePath();
    return documents.toStdString();
}

StartupSettings compute_startup_settings(const std::vector<int>& monitor_widths_px,
                                         const std::filesystem::path& executable_folder,
                                         const ResultsBaseSeams& results_base)
{
    const ResolutionChoice choice = choose_resolution(monitor_widths_px);
    StartupSettings settings;
    settings.scaling_factor = choice.scaling_factor;
    settings.entry_widget_width = choice.entry_widget_width;
    settings.picture_scaling_factor = 1;
    settings.main_path = results_base_folder(executable_folder, results_base.documents(),
                                             results_base.writable);
    settings.asset_folder = find_asset_folder(executable_folder);
    settings.icon_path = settings.asset("vantoricon.ico");
    return settings;
}

StartupSettings startup_settings_from(const MonitorWidthSource& monitor_widths)
{
    return compute_startup_settings(monitor_widths(), executable_folder());
}

} // namespace fractonix::ui

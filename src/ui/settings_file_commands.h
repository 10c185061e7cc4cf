#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace fractonix::ui {

class SimulationPage;

//! Where the file dialogs of File → Open Settings… and Save Settings As… come from; tests
//! replace them. An empty path means the person cancelled.
struct SettingsFileDialogs {
    std::function<QString(QWidget* parent)> open_path;
    std::function<QString(QWidget* parent)> save_path;
};

//! The platform's file dialogs, for JSON files.
SettingsFileDialogs desktop_settings_file_dialogs();

//! Reads the settings file at `path` through the command line's checks and puts it on the
//! page. A refused file changes nothing on the page, which shows the one-line reason as a
//! refusal. Returns whether the settings were put on the page.
bool open_settings_file(SimulationPage& page, const QString& path);

//! Writes the page's settings to `path` as a settings file, whole or not at all; the page says
//! where they went, or why they could not be saved. Returns whether they were saved.
bool save_settings_file(SimulationPage& page, const QString& path);

} // namespace fractonix::ui

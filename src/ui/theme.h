#pragma once

#include <filesystem>

class QWidget;

namespace fractonix::ui {

//! File name of the light theme in the asset folder.
inline constexpr const char* light_theme_file = "azure-light.qss";

//! Applies the light theme style sheet to `window` and everything inside it (its secondary
//! windows included). A missing or unreadable file leaves Qt's default look and prints one line on
//! standard error. Returns whether the theme was applied.
bool apply_light_theme(QWidget& window, const std::filesystem::path& theme_path);

} // namespace fractonix::ui

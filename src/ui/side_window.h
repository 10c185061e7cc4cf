#pragma once

#include <QString>

#include <filesystem>

class QWidget;

namespace fractonix::ui {

//! What every window that works beside the main window has in common: it is deleted when
//! closed, carries its title and the program's icon (where the icon file can be read), and
//! opens at a share of the screen.
void open_side_window(QWidget& window, const QString& title, const std::filesystem::path& icon_path);

} // namespace fractonix::ui

#pragma once

#include <QString>

#include <filesystem>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace fractonix::ui {

class WindowStatus;

//! The foot of a window that saves what it shows: its status line, then "Save CSV…" and
//! "Save PNG…" at the right.
struct SaveFooter {
    WindowStatus* status;
    QPushButton* save_csv;
    QPushButton* save_png;
};

//! Adds the status line and the two save buttons to `footer`, owned by `window`.
SaveFooter add_save_footer(QBoxLayout& footer, QWidget& window);

//! What every window that works beside the main window has in common: it is deleted when
//! closed, carries its title and the program's icon (where the icon file can be read), and
//! opens at a share of the screen.
void open_side_window(QWidget& window, const QString& title, const std::filesystem::path& icon_path);

} // namespace fractonix::ui

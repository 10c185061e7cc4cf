#pragma once

#include <memory>

class QApplication;

namespace fractonix::cli {

//! The application object that figures need even when nothing is shown; null when one exists
//! already. Without a display it draws on the offscreen platform.
std::unique_ptr<QApplication> make_figure_application();

} // namespace fractonix::cli

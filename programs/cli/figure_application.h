#pragma once

#include "cli/private_runtime_folder.h"

#include <memory>

class QApplication;

namespace fractonix::cli {

//! The application object that figures need even when nothing is shown, with a private
//! runtime folder when the environment names none (so Qt prints no warning about it).
struct FigureApplication {
    PrivateRuntimeFolder runtime_folder; //!< made before Qt starts, removed after it ends
    std::unique_ptr<QApplication> application;
    ~FigureApplication();
};

//! A new application object; null when one exists already. Without a display it draws on the
//! offscreen platform.
std::unique_ptr<FigureApplication> make_figure_application();

} // namespace fractonix::cli

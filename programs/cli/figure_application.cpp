#include "cli/figure_application.h"

#include <QApplication>

namespace fractonix::cli {

std::unique_ptr<QApplication> make_figure_application()
{
    if (QApplication::instance()) return nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char program[] = "fractonix-cli";
    static char* argv[] = {program, nullptr};
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace fractonix::cli

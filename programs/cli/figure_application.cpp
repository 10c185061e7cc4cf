#include "cli/figure_application.h"

#include <QApplication>

namespace fractonix::cli {

FigureApplication::~FigureApplication() = default;

std::unique_ptr<FigureApplication> make_figure_application()
{
    if (QApplication::instance()) return nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char program[] = "fractonix-cli";
    static char* argv[] = {program, nullptr};
    auto figures = std::make_unique<FigureApplication>();
    figures->application = std::make_unique<QApplication>(argc, argv);
    return figures;
}

} // namespace fractonix::cli

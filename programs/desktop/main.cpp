// The desktop program: measures the monitors, fixes the settings, opens the main window.
#include "ui/main_app.h"
#include "ui/startup_settings.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* help_text =
    "Usage: fractonix [--help | --version] [Qt options]\n"
    "\n"
    "Fractonix Calculation: preliminary design of a trayed binary distillation column\n"
    "(ethanol-water or methanol-isopropanol at 760 mmHg), on one input page.\n"
    "\n"
    "Options:\n"
    "  --help, -h    show this text\n"
    "  --version     show the program's version\n"
    "  Qt's own options (-platform NAME, -style NAME, ...) are passed to Qt.\n"
    "\n"
    "Results go to Results/Fractonix_<name>/ beside the program, or under\n"
    "<documents>/Fractonix/ when the program's folder cannot be written; the legal page\n"
    "(F2) names the folder in use. Without a display, use fractonix-cli.\n";

// Answered before Qt starts, so both work without a display.
bool answered_on_the_command_line(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(help_text, stdout);
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("fractonix %s\n", FRACTONIX_VERSION);
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    if (answered_on_the_command_line(argc, argv)) return 0;
    QApplication app(argc, argv);
    fractonix::ui::MainApp window(fractonix::ui::startup_settings_from());
    window.show();
    return app.exec();
}

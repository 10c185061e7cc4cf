// The desktop program: measures the monitors, fixes the settings, opens the main window.
#include "ui/main_app.h"
#include "ui/startup_settings.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    fractonix::ui::MainApp window(fractonix::ui::startup_settings_from());
    window.show();
    return app.exec();
}

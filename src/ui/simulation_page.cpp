#include "ui/simulation_page.h"

#include "ui/column_picture.h"
#include "ui/main_app.h"

#include <QGridLayout>
#include <QLabel>

namespace fractonix::ui {

SimulationPage::SimulationPage(QWidget* parent, MainApp* main_window) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    const StartupSettings& settings = main_window->settings();
    const int scale = settings.picture_scaling_factor;
    column_picture_ = load_column_picture(settings.asset(column_picture_file), scale);

    // The canvas: 420 × 480 px with the picture's top-left corner at (10, 0).
    auto* canvas = new QLabel(this);
    canvas->setFixedSize(420 * scale, 480 * scale);
    canvas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    canvas->setContentsMargins(10 * scale, 0, 0, 0);
    canvas->setPixmap(column_picture_);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->addWidget(canvas, 0, 0, Qt::AlignLeft | Qt::AlignTop);
}

} // namespace fractonix::ui

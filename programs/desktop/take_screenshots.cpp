// Authoring tool for the user guide: opens the main window offscreen, runs the page's default
// design, and saves what a user sees as PNG files:
//   fractonix_screenshots <output folder> [monitor width px]
// writes page-after-run.png, figure-1.png, figure-2.png and, when the program has a
// "Reflux Study" command, reflux-study.png. The run's own result files go to a temporary folder.
#include "run/base_folder.h"
#include "ui/main_app.h"
#include "ui/plot_window.h"
#include "ui/desktop_run_command.h"
#include "ui/startup_settings.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QSize>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>

namespace {

// The guide keeps each picture near 200 KB at most; screenshots of plots have few colours, so
// a palette image loses nothing visible where the full-colour one is too large.
constexpr qint64 size_limit_bytes = 200 * 1024;

// The size the guide shows result windows at.
constexpr QSize guide_window_size(1200, 600);

void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool save(QWidget* widget, const QString& path)
{
    if (!widget) return false;
    QImage image = widget->grab().toImage();
    bool ok = image.save(path, "PNG", 0);
    if (ok && QFileInfo(path).size() > size_limit_bytes)
        ok = image.convertToFormat(QImage::Format_Indexed8).save(path, "PNG", 0);
    std::printf("%s: %dx%d, %lld KB\n", qPrintable(path), image.width(), image.height(),
                QFileInfo(path).size() / 1024);
    return ok;
}

QWidget* top_level_titled(const QString& title)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowTitle().startsWith(title)) return widget;
    return nullptr;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: fractonix_screenshots <output folder> [monitor width px]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const int monitor_width_px = argc > 2 ? std::atoi(argv[2]) : 1366;

    QTemporaryDir results;
    fractonix::ui::StartupSettings settings =
        fractonix::ui::compute_startup_settings({monitor_width_px}, fractonix::executable_folder());
    settings.main_path = results.path().toStdString();
    fractonix::ui::MainApp window(settings);
    window.show();
    settle(300);

    window.run_command().runsim();
    settle(500);
    bool ok = save(&window, out + "/page-after-run.png");
    // Result windows open at a share of the screen; the guide shows them at a desktop size, which
    // an offscreen screen does not have.
    for (QWidget* plot : {static_cast<QWidget*>(window.run_command().NW()),
                          static_cast<QWidget*>(window.run_command().NW2())})
        if (plot) plot->resize(guide_window_size);
    settle(300);
    ok = save(window.run_command().NW(), out + "/figure-1.png") && ok;
    ok = save(window.run_command().NW2(), out + "/figure-2.png") && ok;

    // The reflux study window, where the program has one: its command is found by its text.
    QAction* study = nullptr;
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == QStringLiteral("Reflux Study")) study = action;
    if (study) {
        study->trigger();
        settle(8000); // the study computes in the background and shows progress meanwhile
        QWidget* study_window = top_level_titled(QStringLiteral("Reflux Study"));
        if (!study_window) std::fprintf(stderr, "no window titled \"Reflux Study\" opened\n");
        if (study_window) {
            study_window->resize(guide_window_size);
            settle(500);
        }
        ok = save(study_window, out + "/reflux-study.png") && ok;
    } else {
        std::printf("no \"Reflux Study\" command in this build: reflux-study.png not made\n");
    }
    return ok ? 0 : 1;
}

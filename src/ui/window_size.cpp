#include "ui/window_size.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace fractonix::ui {

QSize screen_share(const QSize& available, double width_share, double height_share)
{
    return {static_cast<int>(std::lround(available.width() * width_share)),
            static_cast<int>(std::lround(available.height() * height_share))};
}

void open_at_screen_share(QWidget& window, double width_share, double height_share)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    window.resize(screen_share(screen->availableGeometry().size(), width_share, height_share));
}

} // namespace fractonix::ui

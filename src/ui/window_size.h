#pragma once

#include <QSize>

class QWidget;

namespace fractonix::ui {

//! Shares of the screen's free area a result window opens at.
inline constexpr double window_width_share = 0.8;
inline constexpr double window_height_share = 0.75;

//! The size a result window opens at on a screen whose free area is `available`.
QSize screen_share(const QSize& available, double width_share = window_width_share,
                   double height_share = window_height_share);

//! Gives a result window a size that is a share of the screen it opens on, so it uses a large
//! monitor and still fits a small one; its layout stretches the plots when the person resizes.
void open_at_screen_share(QWidget& window, double width_share = window_width_share,
                          double height_share = window_height_share);

} // namespace fractonix::ui

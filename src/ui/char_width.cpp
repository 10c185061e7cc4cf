#include "ui/char_width.h"

#include <QFontMetrics>
#include <QWidget>

namespace fractonix::ui {

int char_width_px(const QWidget& widget, int characters)
{
    constexpr int frame_and_padding_px = 12;
    return widget.fontMetrics().horizontalAdvance(QLatin1Char('0')) * characters
           + frame_and_padding_px;
}

} // namespace fractonix::ui

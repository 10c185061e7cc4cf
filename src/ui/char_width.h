#pragma once

class QWidget;

namespace fractonix::ui {

//! Width in pixels of `characters` average digits in the widget's font plus room for its frame:
//! how wide a field of that many characters is drawn.
int char_width_px(const QWidget& widget, int characters);

} // namespace fractonix::ui

#pragma once

class QWidget;

namespace fractonix::ui {

//! The invalid state of a field: the dynamic property `invalid` that the theme draws as a red
//! border. Re-polishing makes the style sheet see the new value at once.
void set_invalid_state(QWidget& field, bool invalid);
bool has_invalid_state(const QWidget& field);

} // namespace fractonix::ui

#pragma once

class QLabel;
class QWidget;

namespace fractonix::ui {

//! The red line under an input field; empty when there is no error. It keeps one line of height
//! when empty so that the page does not jump while the user types.
QLabel* make_error_line(QWidget* parent);

} // namespace fractonix::ui

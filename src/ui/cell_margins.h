#pragma once

#include <Qt>

class QGridLayout;
class QWidget;

namespace fractonix::ui {

//! Empty space kept around a widget inside its grid cell, in pixels (not scaled).
struct CellMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

//! A grid cell: its first row and column and how many it spans.
struct GridCell {
    int row = 0;
    int column = 0;
    int rows = 1;
    int columns = 1;
};

//! Puts `widget` into `cell` of `grid` with `margins` around it; `align` places the widget and its
//! margins together in the cell. Qt's grid spaces all its cells alike and has no margin for one
//! cell, so a widget with margins sits in a bare holder whose layout keeps them.
void add_with_margins(QGridLayout& grid, QWidget* widget, GridCell cell, CellMargins margins = {},
                      Qt::Alignment align = {});

} // namespace fractonix::ui

#include "ui/cell_margins.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace fractonix::ui {

void add_with_margins(QGridLayout& grid, QWidget* widget, GridCell cell, CellMargins margins,
                      Qt::Alignment align)
{
    QWidget* placed = widget;
    if (margins.left || margins.top || margins.right || margins.bottom) {
        placed = new QWidget(grid.parentWidget());
        auto* box = new QVBoxLayout(placed);
        box->setContentsMargins(margins.left, margins.top, margins.right, margins.bottom);
        box->setSpacing(0);
        box->addWidget(widget);
    }
    grid.addWidget(placed, cell.row, cell.column, cell.rows, cell.columns, align);
}

} // namespace fractonix::ui

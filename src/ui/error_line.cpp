#include "ui/error_line.h"

#include <QLabel>

namespace fractonix::ui {

QLabel* make_error_line(QWidget* parent)
{
    auto* line = new QLabel(parent);
    line->setObjectName(QStringLiteral("error_line"));
    line->setStyleSheet(QStringLiteral("color: red;"));
    line->setMinimumHeight(line->fontMetrics().height());
    return line;
}

} // namespace fractonix::ui

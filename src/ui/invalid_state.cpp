/*
 * Keeps a field's invalid mark in a dynamic property and restyles the field only when the mark
 * changes.
 */
#include "ui/invalid_state.h"

#include <QStyle>
#include <QVariant>
#include <QWidget>

namespace fractonix::ui {

void set_invalid_state(QWidget& field, bool invalid)
{
    // An unset property reads as false, so clearing an unmarked field ends here.
    if (has_invalid_state(field) == invalid) return;
    field.setProperty("invalid", invalid);
    field.style()->unpolish(&field);
    field.style()->polish(&field);
    field.update();
}

bool has_invalid_state(const QWidget& field) { return field.property("invalid").toBool(); }

} // namespace fractonix::ui

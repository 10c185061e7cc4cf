#pragma once

#include "numeric/number_text.h"

#include <QColor>
#include <QFrame>
#include <QString>

class QLabel;
class QLineEdit;

namespace fractonix::ui {

//! A labelled read-only box showing a value: a disabled field with black text that can be neither
//! edited nor focused. The frame's background can be coloured.
class ValueDisplay : public QFrame {
    Q_OBJECT
public:
    //! `width` in characters; an empty `text` leaves the label empty.
    ValueDisplay(QWidget* parent, const QString& value, const QString& text, int width = 30);

    void update_label(const QString& text);
    void set(const QString& value);
    void set(const numeric::TypedNumber& value);
    void set_background(const QColor& colour);

    QString value() const;
    QString label_text() const;
    QLineEdit* box() const { return box_; }
    QLabel* label() const { return label_; }

private:
    QLabel* label_;
    QLineEdit* box_;
    QColor label_colour_; //!< the page's own colour of the label, taken at the first change
};

} // namespace fractonix::ui

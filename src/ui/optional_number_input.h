#pragma once

#include "numeric/number_text.h"

#include <QFrame>
#include <QString>

#include <optional>

class QLabel;
class QLineEdit;

namespace fractonix::ui {

//! A numeric field that may stay empty, and starts so: the look, error line and range
//! correction of NumberInput, but an empty field is valid and a text that is not a number
//! empties the field again when it is left or read.
class OptionalNumberInput : public QFrame {
    Q_OBJECT
public:
    using TypedNumber = numeric::TypedNumber;

    //! `text` is the whole label, bounds and what an empty field means included.
    OptionalNumberInput(QWidget* parent, TypedNumber minimum, TypedNumber maximum,
                        const QString& text, int width);

    //! Corrects the field, then returns its value: none while it is empty.
    std::optional<double> get();
    void set(std::optional<double> value);
    bool number_validation();

    QLineEdit* field() const { return field_; }
    QString label_text() const;
    QString error_text() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void correct();
    void set_error(const QString& message);

    TypedNumber minimum_;
    TypedNumber maximum_;
    QLabel* label_;
    QLineEdit* field_;
    QLabel* error_;
};

} // namespace fractonix::ui

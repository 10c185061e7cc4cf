/*
 * Runs a number field in which empty text is a valid answer meaning no value. While the user
 * types, number_validation() only reports a problem; leaving the field, get() and set() go through
 * correct(), which empties the field or moves the number to the nearer bound. The field's text is
 * the only store of the value, so get() parses it afresh on each call, and corrections are not
 * reported to the caller.
 */
#include "ui/optional_number_input.h"

#include "ui/char_width.h"
#include "ui/error_line.h"
#include "ui/invalid_state.h"
#include "ui/number_input.h"
#include "ui/number_parse.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace fractonix::ui {

OptionalNumberInput::OptionalNumberInput(QWidget* parent, TypedNumber minimum, TypedNumber maximum,
                                         const QString& text, int width)
    : QFrame(parent),
      minimum_(minimum),
      maximum_(maximum),
      label_(new QLabel(text, this)),
      field_(new QLineEdit(this)),
      error_(make_error_line(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(label_, 0, Qt::AlignHCenter);
    layout->addWidget(field_, 0, Qt::AlignHCenter);
    layout->addWidget(error_, 0, Qt::AlignHCenter);
    field_->setFixedWidth(char_width_px(*field_, width));
    field_->installEventFilter(this);
}

bool OptionalNumberInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == field_) {
        if (event->type() == QEvent::KeyPress)
            QTimer::singleShot(1, this, [this] { number_validation(); });
        else if (event->type() == QEvent::FocusOut)
            correct();
    }
    return QFrame::eventFilter(watched, event);
}

// Empty text returns before the range test, so it passes even when 0 lies outside the bounds. The
// text is left as typed.
bool OptionalNumberInput::number_validation()
{
    const QString text = field_->text().trimmed();
    if (text.isEmpty()) {
        set_invalid_state(*field_, false);
        error_->clear();
        return true;
    }
    const auto value = parse_number(text);
    if (!value) {
        set_error(QStringLiteral("Invalid Number"));
        return false;
    }
    if (*value > maximum_.value || *value < minimum_.value) {
        set_error(QStringLiteral("Range: ") + number_text(minimum_) + '-' + number_text(maximum_));
        return false;
    }
    set_invalid_state(*field_, false);
    error_->clear();
    return true;
}

// With bounds 1 to 10, "abc" becomes empty, "0.5" becomes "1" and "12" becomes "10"; a number
// within the bounds keeps the text as typed.
void OptionalNumberInput::correct()
{
    const auto value = parse_number(field_->text().trimmed());
    if (!value)
        field_->clear(); // empty is this field's default
    else if (*value < minimum_.value)
        field_->setText(number_text(minimum_));
    else if (*value > maximum_.value)
        field_->setText(number_text(maximum_));
    set_invalid_state(*field_, false);
    error_->clear();
}

std::optional<double> OptionalNumberInput::get()
{
    correct();
    return parse_number(field_->text().trimmed());
}

// A given value is held to the bounds like typed text: set(50) with an upper bound of 10 leaves
// "10". No value empties the field.
void OptionalNumberInput::set(std::optional<double> value)
{
    field_->setText(value ? QString::fromStdString(numeric::format_shortest(*value)) : QString());
    correct();
}

void OptionalNumberInput::set_error(const QString& message)
{
    set_invalid_state(*field_, true);
    error_->setText(message);
}

QString OptionalNumberInput::label_text() const { return label_->text(); }

QString OptionalNumberInput::error_text() const { return error_->text(); }

} // namespace fractonix::ui

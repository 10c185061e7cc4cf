#include "ui/filename_input.h"

#include "ui/char_width.h"
#include "ui/error_line.h"
#include "ui/invalid_state.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <iostream>

namespace fractonix::ui {

namespace {
bool allowed_in_name(QChar c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}
} // namespace

FilenameInput::FilenameInput(QWidget* parent, const QString& text, const QString& default_name,
                             int character_limit, int width)
    : QFrame(parent),
      default_(default_name),
      character_limit_(character_limit),
      label_(new QLabel(text, this)),
      field_(new QLineEdit(default_name, this)),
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

bool FilenameInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == field_) {
        switch (event->type()) {
        case QEvent::KeyPress:
            QTimer::singleShot(2, this, &FilenameInput::fileName_validation);
            break;
        case QEvent::FocusIn:
            focus_ = true;
            break;
        case QEvent::FocusOut:
            focus_ = false;
            if (!fileName_validation()) field_->setText(default_);
            clear_error();
            break;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

bool FilenameInput::fileName_validation()
{
    if (!field_) {
        std::cout << "Case 5" << std::endl;
        error_->setText(QStringLiteral("Empty Filename"));
        return false;
    }
    const QString name = field_->text().toLower();
    for (const QChar c : name) {
        if (!allowed_in_name(c)) return fail(QStringLiteral("Use only (A-Z), (0-9), (-), (_)"));
    }
    if (name.size() > character_limit_) {
        return fail(QStringLiteral("Exceeds %1 Character Limit").arg(character_limit_));
    }
    if (name.isEmpty()) return fail(QStringLiteral("Empty Filename"));
    clear_error();
    return true;
}

bool FilenameInput::fail(const QString& message)
{
    set_invalid_state(*field_, true);
    error_->setText(message);
    return false;
}

void FilenameInput::clear_error()
{
    if (field_) set_invalid_state(*field_, false);
    error_->clear();
}

QString FilenameInput::get()
{
    fileName_validation();
    return field_ ? field_->text() : QString();
}

void FilenameInput::set(const QString& text)
{
    if (field_) field_->setText(text);
}

void FilenameInput::disable()
{
    if (field_) field_->setEnabled(false);
}

QString FilenameInput::error_text() const { return error_->text(); }

QString FilenameInput::label_text() const { return label_->text(); }

} // namespace fractonix::ui

#include "ui/filename_input.h"

#include "run/result_name.h"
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
const QString default_name = QString::fromUtf8(default_result_name.data(),
                                               static_cast<qsizetype>(default_result_name.size()));
} // namespace

FilenameInput::FilenameInput(QWidget* parent, const QString& text, int width)
    : QFrame(parent),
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
            if (!fileName_validation()) field_->setText(default_name);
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
    switch (result_name_problem(field_->text().toStdString())) {
    case ResultNameProblem::character:
        return fail(QStringLiteral("Use only (A-Z), (0-9), (-), (_)"));
    case ResultNameProblem::length:
        return fail(QStringLiteral("Exceeds %1 Character Limit").arg(result_name_limit));
    case ResultNameProblem::empty:
        return fail(QStringLiteral("Empty Filename"));
    case ResultNameProblem::none:
        break;
    }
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

#include "ui/window_status.h"

namespace fractonix::ui {

namespace {

// The colour of the page's own refusal line, so a refusal reads alike wherever it appears.
const QString problem_style = QStringLiteral("color: #8B0000;");

} // namespace

WindowStatus::WindowStatus(QWidget* parent) : QLabel(parent)
{
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void WindowStatus::show_text(const QString& text)
{
    problem_ = false;
    setStyleSheet(QString());
    setText(text);
}

void WindowStatus::show_problem(const QString& text)
{
    problem_ = true;
    setStyleSheet(problem_style);
    setText(text);
}

void WindowStatus::show(const QString& text, bool problem)
{
    if (problem)
        show_problem(text);
    else
        show_text(text);
}

} // namespace fractonix::ui

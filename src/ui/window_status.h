#pragma once

#include <QLabel>

namespace fractonix::ui {

//! The line at the foot of a window that works on a copy of the page (the reflux study, rating
//! a column): what it is doing or found, or, in the page's dark red for a refusal, why it
//! could not. Its text can be selected to copy into a report.
class WindowStatus : public QLabel {
    Q_OBJECT
public:
    explicit WindowStatus(QWidget* parent);

    void show_text(const QString& text);
    //! A refused problem or a failure, with its reason.
    void show_problem(const QString& text);
    //! `show_problem` when `problem` is set, otherwise `show_text`.
    void show(const QString& text, bool problem);
    bool problem() const { return problem_; }

private:
    bool problem_ = false;
};

} // namespace fractonix::ui

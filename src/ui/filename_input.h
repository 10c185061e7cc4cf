#pragma once

#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QString>

class QLabel;

namespace fractonix::ui {

//! The result-name field: it asks the run's result-name rule (`result_name_problem`) and shows
//! its answer. Checked 2 ms after every key press; an invalid name is replaced by the default
//! name when the field is left.
class FilenameInput : public QFrame {
    Q_OBJECT
public:
    FilenameInput(QWidget* parent, const QString& text, int width = 30);

    //! Shows the check's outcome and returns the text as typed, letter case kept.
    QString get();
    void set(const QString& text);
    //! Permanent for the program run: the name stays fixed once a run has used it.
    void disable();
    bool fileName_validation();

    QLineEdit* field() const { return field_; }
    QString error_text() const;
    QString label_text() const;
    bool focus() const { return focus_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool fail(const QString& message);
    void clear_error();

    bool focus_ = false;
    QLabel* label_;
    QPointer<QLineEdit> field_; // null once the field is gone: its text can no longer be read
    QLabel* error_;
};

} // namespace fractonix::ui

#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

//! A shown, active window holding the widget under test and a second field to move the focus to,
//! so that focus changes are real ones.
class WidgetHost {
public:
    WidgetHost() : other(new QLineEdit(&window))
    {
        layout = new QVBoxLayout(&window);
        layout->addWidget(other);
    }

    template <class W>
    W* add(W* widget)
    {
        layout->addWidget(widget);
        return widget;
    }

    bool show()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        return QTest::qWaitForWindowActive(&window);
    }

    //! One key press as a person makes it: the deferred checks run before the next key.
    static void key(QWidget* target, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(target, k, modifiers);
        settle();
    }

    //! Types `text` one character at a time.
    static void type_keys(QWidget* target, const QString& text)
    {
        for (const QChar c : text) {
            if (c.unicode() < 128) {
                QTest::keyClicks(target, QString(c));
            } else { // QTest knows no key code for it; the text alone carries it
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
            settle();
        }
    }

    //! Clicks into `field` and replaces its whole text by typing `text` key by key. Ctrl+A makes
    //! two key presses (Control, then A).
    static void type_over(QLineEdit* field, const QString& text)
    {
        QTest::mouseClick(field, Qt::LeftButton);
        key(field, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty()) {
            key(field, Qt::Key_Backspace);
        } else {
            type_keys(field, text);
        }
    }

    //! Leaves the field under test by clicking into the other field.
    void leave()
    {
        QTest::mouseClick(other, Qt::LeftButton);
        settle();
    }

    //! Lets the 1 ms and 2 ms deferred checks run.
    //! qWait sleeps after its last look at the event queue, so one more look runs what fell due.
    static void settle()
    {
        QTest::qWait(5);
        QCoreApplication::processEvents();
    }

    QWidget window;
    QVBoxLayout* layout;
    QLineEdit* other;
};

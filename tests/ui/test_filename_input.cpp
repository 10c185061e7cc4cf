// FilenameInput: its three messages, the order of its checks, case kept, focus-out replacement.
#include "stream_capture.h"
#include "ui/filename_input.h"
#include "ui/invalid_state.h"
#include "widget_host.h"

#include <QLineEdit>
#include <QtTest>

using namespace fractonix::ui;

class TestFilenameInput : public QObject {
    Q_OBJECT
private slots:
    void typing_shows_the_check_data();
    void typing_shows_the_check();
    void get_keeps_letter_case();
    void disable_is_final();
    void unreadable_text_is_case_5();
    void own_limit_in_the_message();
};

void TestFilenameInput::typing_shows_the_check_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("after_leaving");
    const QString chars = "Use only (A-Z), (0-9), (-), (_)";
    QTest::newRow("valid with capitals") << "My-Run_1" << "" << "My-Run_1";
    QTest::newRow("blank inside") << "My Run" << chars << "Data";
    QTest::newRow("dot") << "run.1" << chars << "Data";
    QTest::newRow("letter outside a-z") << QString::fromUtf8("Düse") << chars << "Data";
    QTest::newRow("25 characters") << QString(25, 'a') << "" << QString(25, 'a');
    QTest::newRow("26 characters") << QString(26, 'a') << "Exceeds 25 Character Limit" << "Data";
    QTest::newRow("26 characters with a blank: characters first")
        << QString(12, 'a') + ' ' + QString(13, 'a') << chars << "Data";
    QTest::newRow("empty") << "" << "Empty Filename" << "Data";
}

void TestFilenameInput::typing_shows_the_check()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, after_leaving);
    WidgetHost host;
    auto* input = host.add(new FilenameInput(&host.window, "Enter Results File Name", "Data"));
    QVERIFY(host.show());
    QCOMPARE(input->field()->text(), QString("Data"));
    QCOMPARE(input->label_text(), QString("Enter Results File Name"));

    WidgetHost::type_over(input->field(), typed);
    QCOMPARE(input->error_text(), message);
    QCOMPARE(has_invalid_state(*input->field()), !message.isEmpty());
    QVERIFY(input->focus());

    host.leave();
    QVERIFY(!input->focus());
    QCOMPARE(input->field()->text(), after_leaving);
    QCOMPARE(input->error_text(), QString());
    QVERIFY(!has_invalid_state(*input->field()));
}

void TestFilenameInput::get_keeps_letter_case()
{
    WidgetHost host;
    auto* input = host.add(new FilenameInput(&host.window, "Name", "Data"));
    QVERIFY(host.show());
    input->set("My-Run_1");
    QCOMPARE(input->get(), QString("My-Run_1"));
    QCOMPARE(input->error_text(), QString());

    // get shows the check's outcome but returns the text as it stands.
    input->set("bad name");
    QCOMPARE(input->get(), QString("bad name"));
    QCOMPARE(input->error_text(), QString("Use only (A-Z), (0-9), (-), (_)"));
    QVERIFY(has_invalid_state(*input->field()));
}

void TestFilenameInput::disable_is_final()
{
    WidgetHost host;
    auto* input = host.add(new FilenameInput(&host.window, "Name", "Data"));
    QVERIFY(host.show());
    input->set("1");
    input->disable();
    QVERIFY(!input->field()->isEnabled());
    QTest::mouseClick(input->field(), Qt::LeftButton);
    QTest::keyClicks(input->field(), "xyz");
    WidgetHost::settle();
    QCOMPARE(input->get(), QString("1"));
}

void TestFilenameInput::unreadable_text_is_case_5()
{
    FilenameInput input(nullptr, "Name", "Data");
    delete input.field();
    StreamCapture out(std::cout);
    QVERIFY(!input.fileName_validation());
    QCOMPARE(QString::fromStdString(out.text()), QString("Case 5\n"));
    QCOMPARE(input.error_text(), QString("Empty Filename"));
}

void TestFilenameInput::own_limit_in_the_message()
{
    FilenameInput input(nullptr, "Name", "Data", 5);
    input.set("abcdef");
    QVERIFY(!input.fileName_validation());
    QCOMPARE(input.error_text(), QString("Exceeds 5 Character Limit"));
}

QTEST_MAIN(TestFilenameInput)
#include "test_filename_input.moc"

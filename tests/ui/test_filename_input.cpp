// FilenameInput: its three messages, the order of its checks, case kept, focus-out replacement.
#include "stream_capture.h"
#include "run/result_name.h"
#include "ui/filename_input.h"
#include "ui/invalid_state.h"
#include "widget_host.h"

#include <QLineEdit>
#include <QtTest>

using namespace fractonix::ui;

// The data-driven test types into a shown input and then moves the focus away, once for each row.
// The other tests set the text directly or break the input on purpose, and build their own input,
// so no state passes between them.
class TestFilenameInput : public QObject {
    Q_OBJECT
private slots:
    void typing_shows_the_check_data();
    void typing_shows_the_check();
    void get_keeps_letter_case();
    void disable_is_final();
    void unreadable_text_is_case_5();
    void agrees_with_the_run_rule();
};

// Each row gives the typed text, the message expected while the focus is still in the field, and
// the text expected once it has left. Accepted names stay as typed; refused ones become "Data".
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
    // The limit is inclusive: 25 characters pass and the 26 of the next row do not.
    QTest::newRow("25 characters") << QString(25, 'a') << "" << QString(25, 'a');
    QTest::newRow("26 characters") << QString(26, 'a') << "Exceeds 25 Character Limit" << "Data";
    // 12 + 1 + 13 = 26 characters, so this name breaks both rules, and the message shows which
    // check comes first.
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
    auto* input = host.add(new FilenameInput(&host.window, "Enter Results File Name"));
    QVERIFY(host.show());
    QCOMPARE(input->field()->text(), QString("Data"));
    QCOMPARE(input->label_text(), QString("Enter Results File Name"));

    WidgetHost::type_over(input->field(), typed);
    QCOMPARE(input->error_text(), message);
    // The invalid mark and the message go together: one is never present without the other.
    QCOMPARE(has_invalid_state(*input->field()), !message.isEmpty());
    QVERIFY(input->focus());

    host.leave();
    QVERIFY(!input->focus());
    QCOMPARE(input->field()->text(), after_leaving);
    // Holds for refused names too, because the replacement "Data" is itself a valid name, so
    // neither message nor mark may remain.
    QCOMPARE(input->error_text(), QString());
    QVERIFY(!has_invalid_state(*input->field()));
}

void TestFilenameInput::get_keeps_letter_case()
{
    WidgetHost host;
    auto* input = host.add(new FilenameInput(&host.window, "Name"));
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
    auto* input = host.add(new FilenameInput(&host.window, "Name"));
    QVERIFY(host.show());
    // The value is set before disabling, so the last check can tell it from anything the click and
    // the keys might have added.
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
    FilenameInput input(nullptr, "Name");
    // Leaves the input with no field to read, the one way here to reach case 5. Deleting a child
    // QObject also takes it off its parent, so the input's destructor does not delete it again.
    delete input.field();
    StreamCapture out(std::cout);
    QVERIFY(!input.fileName_validation());
    QCOMPARE(QString::fromStdString(out.text()), QString("Case 5\n"));
    // The user sees the same message as for an empty name; only the printed line tells the two
    // cases apart.
    QCOMPARE(input.error_text(), QString("Empty Filename"));
}

// The field and a run judge a name by the same rule: what the field accepts is what a run uses
// unchanged, and its message names the run's own limit.
void TestFilenameInput::agrees_with_the_run_rule()
{
    FilenameInput input(nullptr, "Name");
    // Built from the run's own constant, so the names at the limit and one over it move along if
    // the limit changes.
    const std::string at_limit(fractonix::result_name_limit, 'a');
    // The last name is UTF-8 with a two-byte letter: four characters in the field, five bytes in
    // the string given to the run.
    for (const std::string& typed : {std::string("Run-2_b"), at_limit, at_limit + "a",
                                     std::string("a/b"), std::string(""), std::string("caf\xc3\xa9")}) {
        input.set(QString::fromStdString(typed));
        QCOMPARE(input.fileName_validation(), fractonix::is_valid_result_name(typed));
        // Ties the third function in: a name is valid exactly when a run would not replace it. For
        // the name one over the limit, validation must be false and `replaced` true.
        QCOMPARE(input.fileName_validation(), !fractonix::resolve_result_name(typed).replaced);
    }
    input.set(QString::fromStdString(at_limit + "a"));
    // Called for its effect on the message; the result was compared in the loop.
    input.fileName_validation();
    QCOMPARE(input.error_text(),
             QString("Exceeds %1 Character Limit").arg(fractonix::result_name_limit));
}

QTEST_MAIN(TestFilenameInput)
#include "test_filename_input.moc"

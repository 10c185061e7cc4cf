// NumberInput driven through real key presses and focus changes.
#include "ui/invalid_state.h"
#include "ui/number_input.h"
#include "widget_host.h"

#include <QLineEdit>
#include <QtTest>

#include <vector>

using namespace fractonix::ui;
using fractonix::numeric::TypedNumber;

// QTest::addColumn and QFETCH carry their values in a QVariant, so the type has to be known to the
// meta-type system. The macro must stand at global scope, outside any namespace.
Q_DECLARE_METATYPE(fractonix::numeric::TypedNumber)

namespace {
// Integer and real bounds stay distinct because they print differently: I(5) reads "5" in a label,
// R(5.0) reads "5.0".
TypedNumber I(long long v) { return TypedNumber::integer(v); }
TypedNumber R(double v) { return TypedNumber::real(v); }
} // namespace

// Qt Test pairs each slot ending in _data with the slot of the same name without it, and runs that
// slot once per row. A renamed test must take its _data slot along.
class TestNumberInput : public QObject {
    Q_OBJECT
private slots:
    void typing_then_leaving_data();
    void typing_then_leaving();
    void handler_runs_after_every_valid_key();
    void empty_text_in_bounds_calls_nothing();
    void get_corrects_the_field();
    void update_bounds_corrects_and_relabels();
    void default_outside_new_bounds_is_corrected_to_a_bound_data();
    void default_outside_new_bounds_is_corrected_to_a_bound();
    void update_label_survives_bound_changes();
    void labels_follow_the_number_to_text_rule_data();
    void labels_follow_the_number_to_text_rule();
};

// Values in a row are streamed in the order the columns are added here, and QFETCH finds them by
// column name, so a new column needs a value at the same place in each row.
void TestNumberInput::typing_then_leaving_data()
{
    QTest::addColumn<TypedNumber>("default_value");
    QTest::addColumn<TypedNumber>("minimum");
    QTest::addColumn<TypedNumber>("maximum");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("error_while_typing");
    QTest::addColumn<QString>("text_after_leaving");

    QTest::newRow("letters: default back") << I(45) << I(0) << I(10000000) << "abc"
                                           << "Invalid Number" << "45";
    // Empty text counts as 0 for the range check. 0 lies outside 20-90, so the range message
    // shows, yet leaving restores the default 25 and not the nearer bound 20.
    QTest::newRow("cleared, 0 outside: default back") << I(25) << I(20) << I(90) << ""
                                                      << "Range: 20-90" << "25";
    // Here the 0 that empty text stands for lies inside 0-0.5, so there is no message. Leaving
    // still fills in the default, as an empty field is not kept.
    QTest::newRow("cleared, 0 inside: no message") << R(0.01) << I(0) << R(0.5) << "" << ""
                                                   << "0.01";
    // Exponent notation is accepted: 1e3 is 1000, above 5, so the field takes the maximum. It
    // reads "5" without a point because that bound is an integer.
    QTest::newRow("above: maximum") << R(1.5) << R(0.5) << I(5) << "1e3" << "Range: 0.5-5" << "5";
    QTest::newRow("below: minimum") << R(0.4) << R(0.1) << R(0.8) << "0.05" << "Range: 0.1-0.8"
                                    << "0.1";
    // Valid text is not rewritten on leaving, so the blanks and the trailing zero stay.
    QTest::newRow("valid: kept as typed") << R(0.4) << R(0.1) << R(0.8) << " 0.50 " << ""
                                          << " 0.50 ";
    // Large integer bounds are written out in full in the message, with no exponent.
    QTest::newRow("big range message") << I(45) << I(0) << I(10000000) << "-1"
                                       << "Range: 0-10000000" << "0";
    // "nan" is treated like letters and not like a number out of range, so it gets the other
    // message and falls back to the default.
    QTest::newRow("not-a-number text: default back") << R(0.8) << R(0.5) << R(0.8) << "nan"
                                                     << "Invalid Number" << "0.8";
    // Unlike "nan", an infinity counts as a number. It is compared with the bounds and goes to the
    // one on its side, here 915 and not the default 150.
    QTest::newRow("infinity: the bound") << I(150) << I(150) << I(915) << "inf"
                                         << "Range: 150-915" << "915";
    QTest::newRow("minus infinity: the bound") << I(150) << I(150) << I(915) << "-inf"
                                               << "Range: 150-915" << "150";
}

// Checks two moments for each row: while the field has focus the text stays as typed and only the
// message reacts; once focus leaves, the text is corrected and the message goes.
void TestNumberInput::typing_then_leaving()
{
    QFETCH(TypedNumber, default_value);
    QFETCH(TypedNumber, minimum);
    QFETCH(TypedNumber, maximum);
    QFETCH(QString, typed);
    QFETCH(QString, error_while_typing);
    QFETCH(QString, text_after_leaving);

    WidgetHost host;
    auto* input = host.add(new NumberInput(&host.window, default_value, minimum, maximum, "Field",
                                           {}));
    QVERIFY(host.show());
    QCOMPARE(input->field()->text(), number_text(default_value));

    WidgetHost::type_over(input->field(), typed);
    QCOMPARE(input->field()->text(), typed);
    QCOMPARE(input->error_text(), error_while_typing);
    // The message and the field's invalid state must go together: a non-empty message means the
    // state is set, an empty one means it is not.
    QCOMPARE(has_invalid_state(*input->field()), !error_while_typing.isEmpty());
    QVERIFY(input->focus());

    host.leave();
    QVERIFY(!input->focus());
    QCOMPARE(input->field()->text(), text_after_leaving);
    // The message is cleared in each row, since the text left behind is valid either way, kept or
    // corrected.
    QCOMPARE(input->error_text(), QString());
    QVERIFY(!has_invalid_state(*input->field()));
}

void TestNumberInput::handler_runs_after_every_valid_key()
{
    // Declared before host, so it is destroyed after it. The handler holds a reference to this
    // vector and must not outlive it.
    std::vector<double> calls;
    WidgetHost host;
    auto* input = host.add(new NumberInput(&host.window, R(0.01), I(0), R(0.5), "Bot",
                                           {.displayBounds = true,
                                            .command = [&calls](double v) { calls.push_back(v); }}));
    QVERIFY(host.show());
    QTest::mouseClick(input->field(), Qt::LeftButton);
    QCOMPARE(calls.size(), std::size_t(0)); // focus alone calls nothing
    WidgetHost::key(input->field(), Qt::Key_End);
    QCOMPARE(calls, (std::vector<double>{0.01})); // a cursor key: same text, one call

    // Deleting the 1 leaves "0.0", which equals the minimum 0. Bounds are inclusive, so the
    // handler gets 0.0.
    WidgetHost::key(input->field(), Qt::Key_Backspace); // "0.0"
    WidgetHost::key(input->field(), Qt::Key_2);         // "0.02"
    QCOMPARE(calls, (std::vector<double>{0.01, 0.0, 0.02}));

    // Left and Shift leave the text at "0.02", and each adds another call with the same value:
    // calls follow key presses, not changes of the text.
    WidgetHost::key(input->field(), Qt::Key_Left);
    WidgetHost::key(input->field(), Qt::Key_Shift); // a modifier alone is a key press too
    QCOMPARE(calls, (std::vector<double>{0.01, 0.0, 0.02, 0.02, 0.02}));

    // End also puts the cursor back behind the 2. Left had moved it before that digit, where
    // typing 9 would give "0.092".
    WidgetHost::key(input->field(), Qt::Key_End);  // 0.02 once more
    WidgetHost::type_keys(input->field(), "9");    // "0.029": still valid
    WidgetHost::type_keys(input->field(), "x");    // "0.029x": invalid, nothing called
    // Five calls so far, one for End and one for the 9 make seven; the x adds none.
    QCOMPARE(calls.size(), std::size_t(7));
    QVERIFY(calls[6] == 0.029);
    QCOMPARE(input->error_text(), QString("Invalid Number"));

    host.leave(); // the correction calls nothing
    // Leaving restores the default 0.01, not 0.029, the last valid value the handler saw.
    QCOMPARE(input->field()->text(), QString("0.01"));
    QCOMPARE(calls.size(), std::size_t(7));
}

void TestNumberInput::empty_text_in_bounds_calls_nothing()
{
    int calls = 0;
    WidgetHost host;
    auto* input = host.add(new NumberInput(&host.window, R(0.01), I(0), R(0.5), "Bot",
                                           {.command = [&calls](double) { ++calls; }}));
    QVERIFY(host.show());
    // Typing over with an empty string still selects all and presses Backspace, so this sends the
    // keys that clear the field and nothing after them.
    WidgetHost::type_over(input->field(), "");
    QCOMPARE(input->field()->text(), QString());
    QCOMPARE(input->error_text(), QString());
    QCOMPARE(calls, 2); // Control and A saw the valid "0.01"; the emptying Backspace calls nothing
    host.leave();
    QCOMPARE(input->field()->text(), QString("0.01"));
    QCOMPARE(calls, 2);
}

// get() is a read that may write: with bad text in the field it first corrects the field by the
// same rules as leaving it, then returns the corrected value. Focus need not move.
void TestNumberInput::get_corrects_the_field()
{
    int calls = 0;
    WidgetHost host;
    auto* input = host.add(new NumberInput(&host.window, R(1.5), R(0.5), I(5), "Reflux Ratio",
                                           {.command = [&calls](double) { ++calls; }}));
    QVERIFY(host.show());
    WidgetHost::type_over(input->field(), "abc");
    // Typing over the old text already makes calls of its own, so the count is taken after it, to
    // leave get() as the sole possible source of a change.
    const int calls_before = calls;
    QVERIFY(input->get() == 1.5);
    QCOMPARE(input->field()->text(), QString("1.5"));
    QCOMPARE(input->error_text(), QString());
    QCOMPARE(calls, calls_before); // reading corrects without calling
    // The emptying Backspace makes no call here either: empty text counts as 0, which is below the
    // minimum 0.5.
    WidgetHost::type_over(input->field(), "7");
    QVERIFY(input->get() == 5.0);
    QCOMPARE(input->field()->text(), QString("5"));
    QCOMPARE(calls, calls_before + 2); // Control and A saw the valid "1.5"; "7" is out of range
}

void TestNumberInput::update_bounds_corrects_and_relabels()
{
    int calls = 0;
    WidgetHost host;
    auto* input = host.add(new NumberInput(&host.window, R(0.01), I(0), R(0.5), "Bot. EtOH Comp",
                                           {.displayBounds = true,
                                            .command = [&calls](double) { ++calls; }}));
    QVERIFY(host.show());
    WidgetHost::type_over(input->field(), "0.5");
    // Typing "0.5" calls the handler along the way, so the count is taken here, just before the
    // bounds change.
    const int calls_before = calls;
    QCOMPARE(input->label_text(), QString("Bot. EtOH Comp (0-0.5)"));
    // The typed 0.5 was valid up to now, being equal to the old maximum. Under 0.49 it is too
    // large and moves to the new maximum at once, without a key press, a focus change or a call of
    // the handler.
    input->update_bounds(I(0), R(0.49));
    QCOMPARE(input->field()->text(), QString("0.49"));
    QCOMPARE(input->label_text(), QString("Bot. EtOH Comp (0-0.49)"));
    QCOMPARE(calls, calls_before);

    // An invalid text being typed is corrected too.
    WidgetHost::type_over(input->field(), "abc");
    // "abc" has no nearest bound, so the default is used. 0.01 still lies inside 0-0.3 and needs
    // no further correction.
    input->update_bounds(I(0), R(0.3));
    QCOMPARE(input->field()->text(), QString("0.01"));
    QCOMPARE(input->error_text(), QString());
    QVERIFY(!has_invalid_state(*input->field()));
}

namespace {
enum class Correction { tab, click_elsewhere, get };
}
// Needed for the Correction column. It has to come after the enum and at global scope, from where
// the name in the unnamed namespace can still be reached.
Q_DECLARE_METATYPE(Correction)

void TestNumberInput::default_outside_new_bounds_is_corrected_to_a_bound_data()
{
    QTest::addColumn<Correction>("way");
    QTest::newRow("Tab") << Correction::tab; // its own deferred check runs after the correction
    QTest::newRow("click elsewhere") << Correction::click_elsewhere;
    QTest::newRow("get") << Correction::get;
}

// When the text is no number and the default itself is out of range, the default is moved to the
// nearer bound: 1.5 is above 1.03-1.29, so 1.29 results, whichever way the correction is set off.
void TestNumberInput::default_outside_new_bounds_is_corrected_to_a_bound()
{
    QFETCH(Correction, way);
    WidgetHost host;
    auto* input = host.add(new NumberInput(&host.window, R(1.5), R(0.5), I(5), "Reflux Ratio",
                                           {.displayBounds = true}));
    QVERIFY(host.show());
    input->update_bounds(R(1.03), R(1.29)); // a recommended window below the default 1.5
    WidgetHost::type_over(input->field(), "abc");
    QCOMPARE(input->error_text(), QString("Invalid Number"));

    switch (way) {
    case Correction::tab: WidgetHost::key(input->field(), Qt::Key_Tab); break;
    case Correction::click_elsewhere: host.leave(); break;
    case Correction::get: QCOMPARE(input->get(), 1.29); break;
    }
    // Lets deferred work finish before the checks, so that a late validation cannot change the
    // message or the state after they have been read.
    WidgetHost::settle();

    // Value, invalid state and message agree: the nearer bound, clean.
    QCOMPARE(input->field()->text(), QString("1.29"));
    QCOMPARE(input->error_text(), QString());
    QVERIFY(!has_invalid_state(*input->field()));
    QVERIFY(input->number_validation());
}

void TestNumberInput::update_label_survives_bound_changes()
{
    // No parent and no window: labels and bounds are worked out without the widget being shown.
    NumberInput input(nullptr, R(0.8), R(0.5), R(0.8), "Dist. EtOH Comp", {.displayBounds = true});
    input.update_label("Dist. MeOH Comp");
    QCOMPARE(input.label_text(), QString("Dist. MeOH Comp (0.5-0.8)"));
    // The new title has to be remembered, because the label is put together again from title and
    // bounds on each change of bounds. Falling back to the constructor's title would bring "Dist.
    // EtOH Comp" back.
    input.update_bounds(R(0.4), R(0.9));
    QCOMPARE(input.label_text(), QString("Dist. MeOH Comp (0.4-0.9)"));
    QCOMPARE(input.field()->text(), QString("0.8"));

    // Without displayBounds the label is the bare title and stays so when the bounds change.
    NumberInput plain(nullptr, I(45), I(0), I(10000000), "Feed Rate", {});
    plain.update_bounds(I(0), I(100));
    QCOMPARE(plain.label_text(), QString("Feed Rate"));
}

void TestNumberInput::labels_follow_the_number_to_text_rule_data()
{
    QTest::addColumn<TypedNumber>("minimum");
    QTest::addColumn<TypedNumber>("maximum");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("preunit");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("label");
    QTest::newRow("integers with unit") << I(20) << I(90) << "Feed Temperature" << "" << "°C"
                                        << "Feed Temperature (20-90°C)";
    // The prefix goes inside the bracket before the minimum, and the unit, as in the row above,
    // directly after the maximum. No blank is added, so the prefix brings its own.
    QTest::newRow("doubles with prefix") << R(0.65) << R(0.9) << "f1" << "frac. of flooding vel, "
                                         << "" << "f1 (frac. of flooding vel, 0.65-0.9)";
    QTest::newRow("double and integer") << R(0.5) << I(5) << "Reflux Ratio" << "" << ""
                                        << "Reflux Ratio (0.5-5)";
    // 0.29 - 0.01 in doubles is not exactly 0.28. The label shows the digits needed to get the
    // same double back, and does not round them away.
    QTest::newRow("whole double keeps its point") << R(5.0) << R(0.29 - 0.01) << "X" << "" << ""
                                                  << "X (5.0-0.27999999999999997)";
}

void TestNumberInput::labels_follow_the_number_to_text_rule()
{
    QFETCH(TypedNumber, minimum);
    QFETCH(TypedNumber, maximum);
    QFETCH(QString, title);
    QFETCH(QString, preunit);
    QFETCH(QString, unit);
    QFETCH(QString, label);
    // The minimum doubles as the default value, which plays no part in the label.
    NumberInput input(nullptr, minimum, minimum, maximum, title,
                      {.displayBounds = true, .unit = unit, .preunit = preunit});
    QCOMPARE(input.label_text(), label);
}

QTEST_MAIN(TestNumberInput)
#include "test_number_input.moc"

// Dropdown (picking, setting, replacing entries, Return) and ValueDisplay.
#include "ui/dropdown.h"
#include "ui/value_display.h"
#include "widget_host.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace fractonix::ui;

class TestDropdownAndDisplay : public QObject {
    Q_OBJECT
private slots:
    void picking_calls_the_command_also_for_the_shown_entry();
    void set_and_update_options_call_nothing();
    void return_opens_the_list();
    void label_only_when_given();
    void value_display_is_read_only_with_black_text();
};

namespace {
//! Opens the list of a menu, moves `steps` entries down and picks with Return, as a user does.
void pick_by_keyboard(QComboBox* menu, int steps)
{
    menu->showPopup();
    QAbstractItemView* list = menu->view();
    QTRY_VERIFY(list->isVisible());
    for (int i = 0; i < steps; ++i) QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!list->isVisible());
}
} // namespace

void TestDropdownAndDisplay::picking_calls_the_command_also_for_the_shown_entry()
{
    QStringList picked;
    WidgetHost host;
    auto* menu = host.add(new Dropdown(&host.window, {"L/h", "kg/h", "mol/h", "kmol/h"},
                                       "Feed Rate Unit", 23,
                                       [&picked](const QString& entry) { picked << entry; }));
    QVERIFY(host.show());
    QCOMPARE(menu->get(), QString("L/h"));
    QCOMPARE(menu->options(), (QStringList{"L/h", "kg/h", "mol/h", "kmol/h"}));

    pick_by_keyboard(menu->option_menu(), 2);
    QCOMPARE(menu->get(), QString("mol/h"));
    pick_by_keyboard(menu->option_menu(), 0); // the shown entry again
    QCOMPARE(picked, (QStringList{"mol/h", "mol/h"}));
}

void TestDropdownAndDisplay::set_and_update_options_call_nothing()
{
    QStringList picked;
    WidgetHost host;
    auto* menu = host.add(new Dropdown(&host.window, {"Operational", "Recommended"},
                                       "Reflux Ratio Range Type", 23,
                                       [&picked](const QString& entry) { picked << entry; }));
    QVERIFY(host.show());
    menu->set("Recommended");
    QCOMPARE(menu->get(), QString("Recommended"));

    menu->update_options({"Operational"});
    QCOMPARE(menu->options(), QStringList{"Operational"});
    QCOMPARE(menu->get(), QString("Operational"));
    QVERIFY(picked.isEmpty());

    menu->update_options({"mole fraction", "mass fraction"});
    pick_by_keyboard(menu->option_menu(), 1);
    QCOMPARE(picked, QStringList{"mass fraction"}); // the same command as before
}

void TestDropdownAndDisplay::return_opens_the_list()
{
    int picked = 0;
    WidgetHost host;
    auto* menu = host.add(new Dropdown(&host.window, {"Ethanol-Water System",
                                                      "Methanol-Isopropanol System"},
                                       {}, 30, [&picked](const QString&) { ++picked; }));
    QVERIFY(host.show());
    menu->option_menu()->setFocus();
    QTRY_VERIFY(menu->option_menu()->hasFocus());
    QVERIFY(!menu->option_menu()->view()->isVisible());
    QTest::keyClick(menu->option_menu(), Qt::Key_Return);
    QTRY_VERIFY(menu->option_menu()->view()->isVisible());
    QCOMPARE(picked, 0); // opening is not picking
    QTest::keyClick(menu->option_menu()->view(), Qt::Key_Escape);
    QTRY_VERIFY(!menu->option_menu()->view()->isVisible());
    QCOMPARE(picked, 0);
    QCOMPARE(menu->get(), QString("Ethanol-Water System"));
}

void TestDropdownAndDisplay::label_only_when_given()
{
    Dropdown bare(nullptr, {"a", "b"});
    QVERIFY(bare.label() == nullptr);
    Dropdown labelled(nullptr, {"a", "b"}, "Comp Type");
    QVERIFY(labelled.label() != nullptr);
    QCOMPARE(labelled.label()->text(), QString("Comp Type"));
    // Width in characters: a wider menu for more characters.
    Dropdown wide(nullptr, {"a"}, {}, 30);
    QVERIFY(wide.option_menu()->width() > bare.option_menu()->width());
}

void TestDropdownAndDisplay::value_display_is_read_only_with_black_text()
{
    WidgetHost host;
    auto* box = host.add(new ValueDisplay(&host.window, "0.5-5.0", "Operational R Range", 32));
    QVERIFY(host.show());
    QCOMPARE(box->value(), QString("0.5-5.0"));
    QCOMPARE(box->label_text(), QString("Operational R Range"));
    QVERIFY(!box->box()->isEnabled());
    QCOMPARE(box->box()->focusPolicy(), Qt::NoFocus);

    box->set(fractonix::numeric::TypedNumber::real(0.29 - 0.01));
    QCOMPARE(box->value(), QString("0.27999999999999997"));
    box->set(fractonix::numeric::TypedNumber::integer(3));
    QCOMPARE(box->value(), QString("3"));
    box->update_label("Recommended R Range");
    QCOMPARE(box->label_text(), QString("Recommended R Range"));

    // Black text on the disabled box, and a coloured frame, seen in the drawn pixels.
    box->set("8888888888");
    box->set_background(QColor("yellow"));
    const QImage drawn = box->grab().toImage();
    bool black_text = false;
    for (int y = 0; y < drawn.height() && !black_text; ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixelColor(x, y) == QColor(Qt::black)) {
                black_text = true;
                break;
            }
        }
    }
    QVERIFY(black_text);
    QCOMPARE(drawn.pixelColor(1, 1), QColor("yellow"));
}

QTEST_MAIN(TestDropdownAndDisplay)
#include "test_dropdown_and_display.moc"

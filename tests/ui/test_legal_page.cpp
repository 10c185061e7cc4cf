// The legal page: ten links reaching the opener, styled lines, pointer shapes, read-only text.
#include "ui/font_scaling.h"
#include "ui/legal_information_page.h"
#include "ui/legal_text.h"
#include "ui/link_text_browser.h"

#include <QLabel>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

using namespace fractonix::ui;

namespace {
// A stretch of text in one format. `position` counts characters from the start of the whole
// document, so a cursor can be set from it directly; `block` is the paragraph's number, from 0.
struct Fragment {
    QString text;
    QTextCharFormat format;
    int position;
    int block;
};

// Walks the paragraphs and, within each, the stretches of equal format, so the result is in
// reading order. Empty paragraphs add no entry but still advance the block number, which keeps it
// usable with findBlockByNumber.
std::vector<Fragment> fragments(const QTextDocument& document)
{
    std::vector<Fragment> all;
    int block_number = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next(), ++block_number) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            all.push_back({f.text(), f.charFormat(), f.position(), block_number});
        }
    }
    return all;
}
} // namespace

// Qt Test calls init before each test, so each starts with a new page at the top of its text and
// an empty list of opened addresses. The tests read the document's formats directly, or send mouse
// and key events to the text and look at what reached opened_.
class TestLegalPage : public QObject {
    Q_OBJECT
private slots:
    void init();
    void every_link_with_its_address();
    void every_link_click_reaches_the_opener();
    void styled_lines();
    void layout_and_fonts();
    void pointer_is_arrow_over_links_only();
    void typing_changes_nothing();

private:
    std::unique_ptr<QWidget> window_;
    // Owned by window_ as its Qt parent; replacing the window in init deletes the old page with
    // it.
    LegalInformationPage* page_ = nullptr;
    QList<QUrl> opened_;
};

void TestLegalPage::init()
{
    // Set before the page is built, since the pixel sizes checked in layout_and_fonts follow from
    // this factor.
    apply_font_scaling(1.35);
    opened_.clear();
    window_ = std::make_unique<QWidget>();
    // This opener only records the address, so clicks in the tests start no browser.
    page_ = new LegalInformationPage(window_.get(), [this](const QUrl& url) { opened_ << url; });
    window_->resize(page_->sizeHint());
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void TestLegalPage::every_link_with_its_address()
{
    QStringList hrefs;
    QStringList reference_lines;
    for (const auto& f : fragments(*page_->LegalInformation_textbox()->document())) {
        if (!f.format.isAnchor()) continue;
        hrefs << f.format.anchorHref();
        QCOMPARE(f.format.foreground().color(), QColor(Qt::blue));
        QVERIFY(f.format.fontUnderline());
        // They show a licence's name instead of its address, so the comparison of text and address
        // below would fail for them. They are already in `hrefs`, which is why the references
        // start at index 2.
        if (f.block == 0) continue; // the two licence names in the statement
        QCOMPARE(f.text, f.format.anchorHref()); // a reference opens exactly the address shown
        reference_lines << page_->LegalInformation_textbox()->document()->findBlockByNumber(f.block).text();
    }
    // 2 licences, 8 libraries and 2 data sources.
    QCOMPARE(hrefs.size(), 12);
    QCOMPARE(hrefs.mid(2, 8), (QStringList{
        "https://www.qt.io/", "https://www.qcustomplot.com/", "https://github.com/devernay/cminpack",
        "https://github.com/jmcnamara/libxlsxwriter", "https://libzip.org/", "https://pugixml.org/",
        "https://github.com/nlohmann/json", "https://github.com/google/googletest"}));
    // The data sources: the collections the shipped systems' rows were taken from.
    QCOMPARE(hrefs.mid(10), (QStringList{"https://github.com/CalebBell/chemicals",
                                         "https://github.com/CalebBell/thermo"}));
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(reference_lines[i], QString("[%1] %2").arg(i + 1).arg(hrefs[i + 2]));
    }
    const QString statement = page_->LegalInformation_textbox()->document()->firstBlock().text();
    QVERIFY(statement.contains("MIT License"));
    QVERIFY(statement.contains("GNU General Public License v3"));
}

void TestLegalPage::every_link_click_reaches_the_opener()
{
    LinkTextBrowser* text = page_->LegalInformation_textbox();
    QStringList expected;
    for (const auto& f : fragments(*text->document())) {
        if (!f.format.isAnchor()) continue;
        expected << f.format.anchorHref();
        QTextCursor cursor(text->document());
        // One character in, so the point clicked lies within the link and not on its border with
        // the text before it.
        cursor.setPosition(f.position + 1);
        text->setTextCursor(cursor);
        text->ensureCursorVisible();
        // Taken after the scrolling, because cursorRect is in viewport coordinates and moves with
        // the scroll position. anchorAt then confirms that the point is on the link, so a wrong
        // point fails there and not as a missing click.
        const QPoint at = text->cursorRect(cursor).center();
        QCOMPARE(text->anchorAt(at), f.format.anchorHref());
        QTest::mouseClick(text->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    QStringList opened;
    for (const QUrl& url : opened_) opened << url.toString();
    // Compares whole lists, so a click that opened nothing, opened twice or opened out of order
    // fails.
    QCOMPARE(opened, expected);
}

void TestLegalPage::styled_lines()
{
    const QTextDocument& document = *page_->LegalInformation_textbox()->document();
    QStringList italic_lines;
    QStringList lead_in_lines;
    QStringList bold_words;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Both flags start true and one stretch in another style clears them. An empty paragraph
        // would leave them true, so `pieces` must be above 0 for a line to count.
        bool all_italic = true;
        bool all_lead_in = true;
        int pieces = 0;
        for (auto it = block.begin(); !it.atEnd(); ++it, ++pieces) {
            const QTextCharFormat format = it.fragment().charFormat();
            all_italic = all_italic && format.fontItalic();
            all_lead_in = all_lead_in && format.foreground().color() == QColor(lead_in_colour);
            if (format.fontWeight() == QFont::Bold) bold_words << it.fragment().text();
            if (format.fontItalic() != (pieces == 0 ? format.fontItalic() : all_italic)) all_italic = false;
        }
        if (pieces > 0 && all_italic) italic_lines << block.text();
        if (pieces > 0 && all_lead_in) lead_in_lines << block.text();
    }
    QCOMPARE(italic_lines.size(), 4);
    QCOMPARE(italic_lines[0], QString("Developers"));
    QCOMPARE(italic_lines[1], QString("Advisors"));
    QVERIFY(italic_lines[2].startsWith("Standard libraries used") && italic_lines[2].contains("[1]"));
    QCOMPARE(italic_lines[3], QString("Other libraries used"));
    QCOMPARE(lead_in_lines.size(), 3);
    QVERIFY(lead_in_lines[0].startsWith("Credits"));
    QVERIFY(lead_in_lines[1].startsWith("Library credits"));
    QVERIFY(lead_in_lines[2].startsWith("Data sources"));
    QCOMPARE(bold_words.size(), 1);
    // Equal to its own upper case and without a blank: the only bold text is a single word in
    // capitals.
    QCOMPARE(bold_words[0], bold_words[0].toUpper());
    QVERIFY(!bold_words[0].contains(' '));

    // Bulleted credits, single-blank separator lines.
    int bullets = 0;
    int blank_lines = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The comparison adds 1 when true and 0 when false. On the next line only a paragraph of
        // exactly one blank counts; an empty one does not.
        bullets += block.text().startsWith(QString::fromUtf8("\u2022 "));
        blank_lines += block.text() == " ";
    }
    QCOMPARE(bullets, 5);
    QCOMPARE(blank_lines, 7);
}

void TestLegalPage::layout_and_fonts()
{
    QCOMPARE(page_->title()->text(), QString("Legal Information"));
    QCOMPARE(page_->title()->font().family(), QString("Times New Roman"));
    // 25 pt × 1.35 = 33.75, rounded to 34; the text's 15 pt × 1.35 = 20.25 gives 20.
    QCOMPARE(page_->title()->font().pixelSize(), 34);
    LinkTextBrowser* text = page_->LegalInformation_textbox();
    QCOMPARE(text->font().family(), QString("Times New Roman"));
    QCOMPARE(text->font().pixelSize(), 20);
    QCOMPARE(text->wordWrapMode(), QTextOption::WrapAnywhere);
    QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // 50 px around the container, 30 px around the text.
    const QPoint text_at = text->mapTo(page_, QPoint(0, 0));
    // 50 + 30 = 80, measured from the page and not from the text's direct parent.
    QCOMPARE(text_at.x(), 80);
    QCOMPARE(page_->title()->mapTo(page_, QPoint(0, 0)), QPoint(60, 60));
    // The page opens at the top of the text.
    QCOMPARE(text->verticalScrollBar()->value(), 0);

    // The quiet last line, below the text: the version, then the results folder once known.
    QCOMPARE(page_->about_line()->text(), QString("Fractonix Calculation " FRACTONIX_VERSION));
    page_->show_results_folder("/home/u/Documents/Fractonix");
    QCOMPARE(page_->about_line()->text(),
             QString("Fractonix Calculation " FRACTONIX_VERSION
                     ". Results are saved under /home/u/Documents/Fractonix/Results"));
    QVERIFY(page_->about_line()->geometry().top() >= text->geometry().bottom());
}

void TestLegalPage::pointer_is_arrow_over_links_only()
{
    LinkTextBrowser* text = page_->LegalInformation_textbox();
    for (const auto& f : fragments(*text->document())) {
        if (!f.format.isAnchor()) continue;
        QTextCursor cursor(text->document());
        cursor.setPosition(f.position + 1);
        text->setTextCursor(cursor);
        text->ensureCursorVisible();
        const QPoint on_link = text->cursorRect(cursor).center();
        QTest::mouseMove(text->viewport(), on_link);
        // Retried for a while, because the shape may change only after the move event has been
        // handled.
        QTRY_COMPARE(text->viewport()->cursor().shape(), Qt::ArrowCursor);
        // The first link is enough; the rest of the test needs a place without one.
        break;
    }
    text->verticalScrollBar()->setValue(0);
    QTest::mouseMove(text->viewport(), QPoint(text->viewport()->width() - 5, text->viewport()->height() - 3));
    QPoint off_link(-1, -1);
    // Looks down the line x = 10 in steps of 5 px and stops at the first point that is on no link.
    // An x of -1 means that none was found, which the check after the loop reports.
    for (int y = 5; y < text->viewport()->height() && off_link.x() < 0; y += 5) {
        if (text->anchorAt(QPoint(10, y)).isEmpty()) off_link = QPoint(10, y);
    }
    QVERIFY(off_link.x() >= 0);
    QTest::mouseMove(text->viewport(), off_link);
    QTRY_COMPARE(text->viewport()->cursor().shape(), Qt::IBeamCursor);
}

// Tries the keys that would insert text, delete on either side of the cursor and split a
// paragraph. The empty list at the end shows that Return opened no link either.
void TestLegalPage::typing_changes_nothing()
{
    LinkTextBrowser* text = page_->LegalInformation_textbox();
    const QString before = text->toPlainText();
    text->setFocus();
    QTest::keyClicks(text, "typed");
    QTest::keyClick(text, Qt::Key_Backspace);
    QTest::keyClick(text, Qt::Key_Delete);
    QTest::keyClick(text, Qt::Key_Return);
    QCOMPARE(text->toPlainText(), before);
    QVERIFY(opened_.isEmpty());
}

QTEST_MAIN(TestLegalPage)
#include "test_legal_page.moc"

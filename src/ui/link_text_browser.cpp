/*
 * Sets up a text browser that never follows links itself: a click arrives as anchorClicked and
 * goes to the opener given at construction. The size hint and the pointer shape are worked out
 * from the current font and mouse position.
 */
#include "ui/link_text_browser.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QScrollBar>

namespace fractonix::ui {

LinkTextBrowser::LinkTextBrowser(QWidget* parent, UrlOpener opener, int width_chars,
                                 int height_lines)
    : QTextBrowser(parent),
      opener_(std::move(opener)),
      width_chars_(width_chars),
      height_lines_(height_lines)
{
    // With link opening off, a click only emits the signal; otherwise the browser would try to
    // load the address as its own page.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lines break between words; only a word longer than the line (a long address) breaks inside.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                            | Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    viewport()->setCursor(Qt::IBeamCursor);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        // An empty opener makes a click do nothing.
        if (opener_) opener_(url);
    });
}

QSize LinkTextBrowser::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int frame = 2 * frameWidth();
    const int margin = 2 * static_cast<int>(document()->documentMargin());
    // Thirty characters of 10 px give 300 px, plus margins, frame and the always visible scroll
    // bar.
    return {metrics.horizontalAdvance(QLatin1Char('0')) * width_chars_ + margin + frame
                + verticalScrollBar()->sizeHint().width(),
            metrics.lineSpacing() * height_lines_ + margin + frame};
}

void LinkTextBrowser::mouseMoveEvent(QMouseEvent* event)
{
    // The base class goes first because it sets its own link cursor, which would otherwise win.
    QTextBrowser::mouseMoveEvent(event);
    // The browser's own pointing hand is replaced by the arrow the page asks for.
    const bool over_link = !anchorAt(event->position().toPoint()).isEmpty();
    viewport()->setCursor(over_link ? Qt::ArrowCursor : Qt::IBeamCursor);
}

} // namespace fractonix::ui

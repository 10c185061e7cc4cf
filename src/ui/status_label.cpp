#include "ui/status_label.h"

#include <QTextLayout>

#include <algorithm>

namespace fractonix::ui {

namespace {

// Lines `text` takes when wrapped at `width_px`, and where its first line ends.
int wrapped_lines(const QString& text, const QFont& font, int width_px, int& first_line_end)
{
    // A line break in the text starts a line of its own, as the label draws it.
    QString lines_text = text;
    lines_text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(lines_text, font);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width_px);
        if (lines++ == 0) first_line_end = line.textStart() + line.textLength();
    }
    layout.endLayout();
    return lines;
}

} // namespace

void StatusLabel::set_two_line_text(const QString& text)
{
    setToolTip(text);
    const int width_px = contentsRect().width() - 2 * margin();
    int first_line_end = 0;
    // Before its first layout the label has no width of its own to measure against.
    if (width_px < 100 || wrapped_lines(text, font(), width_px, first_line_end) <= 2) {
        setText(text);
        return;
    }
    // The second line shows as much as fits, up to a line break of its own; the tooltip holds all.
    QString rest = text.mid(first_line_end).trimmed();
    if (const qsizetype end = rest.indexOf(QLatin1Char('\n')); end >= 0)
        rest = rest.left(end) + QString::fromUtf8(" …");
    setText(text.left(first_line_end).trimmed() + QLatin1Char('\n') +
            fontMetrics().elidedText(rest, Qt::ElideRight, width_px));
}

QSize StatusLabel::sizeHint() const { return with_two_lines(QLabel::sizeHint()); }

QSize StatusLabel::minimumSizeHint() const { return with_two_lines(QLabel::minimumSizeHint()); }

// A wrapping label is laid out by its height for the width it gets, not by its size hint.
int StatusLabel::heightForWidth(int width) const
{
    return std::max(QLabel::heightForWidth(width), two_lines_px());
}

QSize StatusLabel::with_two_lines(QSize size) const
{
    size.setHeight(std::max(size.height(), two_lines_px()));
    return size;
}

int StatusLabel::two_lines_px() const
{
    // Measured when asked, since the font the label shows is settled only once it is polished.
    const QMargins m = contentsMargins();
    // Laid out as the label lays out its own text: two lines take more than twice the line
    // spacing when the font's leading is negative.
    const QRect two_lines = fontMetrics().boundingRect(QRect(0, 0, 1 << 16, 1 << 16), Qt::AlignCenter,
                                                       QStringLiteral("0\n0"));
    return std::max(two_lines.height(), 2 * fontMetrics().lineSpacing()) + m.top() + m.bottom()
           + 2 * margin();
}

} // namespace fractonix::ui

#include "ui/status_label.h"

#include <algorithm>

namespace fractonix::ui {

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

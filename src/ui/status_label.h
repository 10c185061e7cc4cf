#pragma once

#include <QLabel>

namespace fractonix::ui {

//! A line of the page's status area (the status text, the reason line under it). It is two lines
//! of its font tall from the start, also when empty, so that a two-line text does not grow the
//! window and push the page down; the window never shrinks back, which would leave a gap above
//! the page afterwards.
class StatusLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    //! Shows `text` wrapped within the label's two lines; a text that needs more is cut at the
    //! end of the second line with "…", and the whole text goes to the tooltip.
    void set_two_line_text(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

private:
    int two_lines_px() const;
    QSize with_two_lines(QSize size) const;
};

} // namespace fractonix::ui

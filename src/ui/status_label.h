#pragma once

#include <QLabel>

namespace fractonix::ui {

//! The page's status line. It is two lines of its font tall from the start, so that a two-line
//! failure text does not grow the window and push the page down; the window never shrinks back,
//! which would leave a gap above the page afterwards.
class StatusLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QSize with_two_lines(QSize size) const;
};

} // namespace fractonix::ui

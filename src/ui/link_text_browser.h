#pragma once

#include "ui/url_opener.h"

#include <QTextBrowser>

namespace fractonix::ui {

//! A read-only scrolled text whose links open through an exchangeable opener. Over a link the
//! pointer is the arrow, elsewhere the text cursor. Its natural size is given in characters and
//! lines of its own font.
class LinkTextBrowser : public QTextBrowser {
    Q_OBJECT
public:
    LinkTextBrowser(QWidget* parent, UrlOpener opener, int width_chars, int height_lines);

    QSize sizeHint() const override;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    UrlOpener opener_;
    int width_chars_;
    int height_lines_;
};

} // namespace fractonix::ui

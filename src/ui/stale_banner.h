#pragma once

#include <QLabel>

namespace fractonix::ui {

//! A yellow line that says a window's figures no longer match the page, hidden until the page
//! changes and hidden again once the window has computed anew. Windows that work on a copy of
//! the page's settings (the reflux study, rating a column) each hold one with their own text.
class StaleBanner : public QLabel {
    Q_OBJECT
public:
    StaleBanner(const QString& text, QWidget* parent);

    //! The page has changed since the window's figures were computed.
    void mark_stale();
    //! The figures have been computed from the page as it is now.
    void mark_current();
    bool stale() const { return stale_; }

private:
    bool stale_ = false;
};

} // namespace fractonix::ui

#pragma once

#include "ui/url_opener.h"

#include <QWidget>

class QLabel;

namespace fractonix::ui {

class LinkTextBrowser;
class MainApp;

//! The second page: the licence statement, the credits and the libraries used, with links that
//! open in the default browser.
class LegalInformationPage : public QWidget {
    Q_OBJECT
public:
    LegalInformationPage(QWidget* parent, MainApp* main_window, UrlOpener opener);

    LinkTextBrowser* LegalInformation_textbox() const { return textbox_; }
    QLabel* title() const { return title_; }

private:
    QLabel* title_;
    LinkTextBrowser* textbox_;
};

} // namespace fractonix::ui

#pragma once

#include "ui/url_opener.h"

#include <QWidget>

#include <filesystem>

class QLabel;

namespace fractonix::ui {

class LinkTextBrowser;

//! The second page: the licence statement, the credits and the libraries used, with links that
//! open in the default browser.
class LegalInformationPage : public QWidget {
    Q_OBJECT
public:
    LegalInformationPage(QWidget* parent, UrlOpener opener);

    LinkTextBrowser* LegalInformation_textbox() const { return textbox_; }
    QLabel* title() const { return title_; }
    //! The quiet last line: the program's version and the folder the results tree goes into.
    QLabel* about_line() const { return about_line_; }

    //! Names `results_base` (where "Results/" is created) on the last line.
    void show_results_folder(const std::filesystem::path& results_base);

private:
    QLabel* title_;
    LinkTextBrowser* textbox_;
    QLabel* about_line_;
};

} // namespace fractonix::ui

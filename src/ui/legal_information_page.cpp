#include "ui/legal_information_page.h"

#include "run/result_folder.h"
#include "ui/font_scaling.h"
#include "ui/legal_text.h"
#include "ui/link_text_browser.h"

#include <QGridLayout>
#include <QLabel>
#include <QTextCursor>
#include <QVBoxLayout>

namespace fractonix::ui {

namespace {
QLayout* with_margin(QWidget* widget, int margin_px)
{
    auto* box = new QVBoxLayout;
    box->setContentsMargins(margin_px, margin_px, margin_px, margin_px);
    box->addWidget(widget);
    return box;
}
} // namespace

LegalInformationPage::LegalInformationPage(QWidget* parent, UrlOpener opener)
    : QWidget(parent),
      title_(new QLabel(QStringLiteral("Legal Information"))),
      textbox_(new LinkTextBrowser(nullptr, std::move(opener), 30, 14)),
      about_line_(new QLabel)
{
    auto* page_grid = new QGridLayout(this);
    page_grid->setContentsMargins(0, 0, 0, 0);
    auto* container = new QWidget(this);
    page_grid->addWidget(container, 0, 0);
    page_grid->setRowStretch(0, 1);
    page_grid->setColumnStretch(0, 1);

    auto* grid = new QGridLayout(container);
    grid->setContentsMargins(50, 50, 50, 50);
    grid->setSpacing(0);
    grid->setColumnStretch(0, 1);
    // The text row takes what height the window adds; the title keeps its own.
    grid->setRowStretch(1, 1);

    title_->setFont(scaled_font(QStringLiteral("Times New Roman"), 25));
    grid->addLayout(with_margin(title_, 10), 0, 0);

    textbox_->setFont(scaled_font(QStringLiteral("Times New Roman"), 15));
    textbox_->document()->setDefaultFont(textbox_->font());
    fill_legal_text(*textbox_->document());
    textbox_->setReadOnly(true);
    // Filling leaves the cursor at the end; the reader starts at the top.
    textbox_->moveCursor(QTextCursor::Start);
    grid->addLayout(with_margin(textbox_, 30), 1, 0);

    // Below the text box, outside the legal text itself: small, grey, selectable so the folder
    // can be copied into a file manager.
    about_line_->setFont(scaled_font(QStringLiteral("Times New Roman"), 10));
    about_line_->setStyleSheet(QStringLiteral("color: #555555;"));
    about_line_->setWordWrap(true);
    about_line_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    about_line_->setContentsMargins(30, 0, 30, 0);
    show_results_folder({});
    grid->addWidget(about_line_, 2, 0);
}

void LegalInformationPage::show_results_folder(const std::filesystem::path& results_base)
{
    QString text = QStringLiteral("Fractonix Calculation %1").arg(QStringLiteral(FRACTONIX_VERSION));
    if (!results_base.empty()) {
        text += QStringLiteral(". Results are saved under %1")
                    .arg(QString::fromStdString(results_folder(results_base).string()));
    }
    about_line_->setText(text);
}

} // namespace fractonix::ui

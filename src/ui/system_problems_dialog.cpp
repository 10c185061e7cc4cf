#include "ui/system_problems_dialog.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace fractonix::ui {

namespace {

QString listing(const std::vector<std::string>& problems, const std::vector<std::string>& warnings)
{
    QStringList lines;
    if (problems.empty())
        lines << QStringLiteral("Every system file was loaded.");
    else
        lines << skipped_files_text(problems.size()) + QLatin1Char(':');
    for (const std::string& problem : problems) lines << QString::fromStdString(problem);
    if (!warnings.empty()) {
        lines << QString() << QStringLiteral("Loaded, with doubts about their data:");
        for (const std::string& warning : warnings) lines << QString::fromStdString(warning);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QString skipped_files_text(std::size_t count)
{
    return count == 1 ? QStringLiteral("1 system file was skipped")
                      : QStringLiteral("%1 system files were skipped").arg(count);
}

SystemProblemsDialog::SystemProblemsDialog(QWidget* parent, const std::vector<std::string>& problems,
                                           const std::vector<std::string>& warnings)
    : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("System Problems"));
    auto* layout = new QVBoxLayout(this);
    text_ = new QPlainTextEdit(listing(problems, warnings), this);
    text_->setReadOnly(true);
    // A reason is one line that names the file and the place in it: wrapping would hide that.
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(text_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(760, 320);
}

QString SystemProblemsDialog::text() const { return text_->toPlainText(); }

} // namespace fractonix::ui

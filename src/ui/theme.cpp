#include "ui/theme.h"

#include "ui/missing_asset.h"

#include <QFile>
#include <QString>
#include <QWidget>

namespace fractonix::ui {

bool apply_light_theme(QWidget& window, const std::filesystem::path& theme_path)
{
    QFile file(QString::fromStdString(theme_path.string()));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        report_missing_asset("light theme", theme_path, "using the default look");
        return false;
    }
    QString theme = QString::fromUtf8(file.readAll());
    // Style sheets resolve relative image paths against the working folder, so the images are
    // named by absolute path.
    const auto images = theme_path.parent_path() / "azure-light";
    theme.replace(QStringLiteral("@THEME_IMAGES@"), QString::fromStdString(images.generic_string()));
    // Appended so that rules the window set for itself (the blue menu highlight) stay in force.
    window.setStyleSheet(window.styleSheet() + '\n' + theme);
    return true;
}

} // namespace fractonix::ui

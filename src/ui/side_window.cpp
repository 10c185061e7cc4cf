#include "ui/side_window.h"

#include "ui/window_size.h"

#include <QIcon>
#include <QWidget>

namespace fractonix::ui {

void open_side_window(QWidget& window, const QString& title, const std::filesystem::path& icon_path)
{
    window.setAttribute(Qt::WA_DeleteOnClose);
    window.setWindowTitle(title);
    const QIcon icon(QString::fromStdString(icon_path.string()));
    if (!icon.availableSizes().isEmpty()) window.setWindowIcon(icon);
    open_at_screen_share(window);
}

} // namespace fractonix::ui

#include "ui/url_opener.h"

#include <QDesktopServices>

namespace fractonix::ui {

void open_in_browser(const QUrl& url) { QDesktopServices::openUrl(url); }

} // namespace fractonix::ui

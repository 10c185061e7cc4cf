#pragma once

#include <QUrl>

#include <functional>

namespace fractonix::ui {

//! Opens a web address; tests replace it to see which address a link asked for.
using UrlOpener = std::function<void(const QUrl&)>;

//! The default browser through the desktop services. Whether a browser opens is not checked.
void open_in_browser(const QUrl& url);

} // namespace fractonix::ui

#include "ui/stale_banner.h"

namespace fractonix::ui {

StaleBanner::StaleBanner(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setStyleSheet(QStringLiteral("background-color: yellow; padding: 3px 6px;"));
    setWordWrap(true);
    // Hidden, not empty: the window's figures keep the room until there is something to say.
    hide();
}

void StaleBanner::mark_stale()
{
    stale_ = true;
    show();
}

void StaleBanner::mark_current()
{
    stale_ = false;
    hide();
}

} // namespace fractonix::ui

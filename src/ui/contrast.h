#pragma once

#include <QColor>

namespace fractonix::ui {

//! Least contrast ratio of text against its background.
inline constexpr double minimum_text_contrast = 4.5;

//! The contrast ratio of two colours by their relative luminance, from 1 (same) to 21 (black on
//! white); text wants at least 4.5 against its background.
double contrast_ratio(const QColor& a, const QColor& b);

//! Black or white, whichever reads better on `background`.
QColor readable_text_on(const QColor& background);

} // namespace fractonix::ui

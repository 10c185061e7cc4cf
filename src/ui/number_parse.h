#pragma once

#include <QString>

#include <optional>

namespace fractonix::ui {

//! Reads the text of a number field: optional sign, digits with an optional point, optional
//! exponent, blanks around it allowed ("  -1.5e3 "). "inf" and "infinity" (any case, signed)
//! give infinity so the bounds correct them; numbers too large for a double become infinity too.
//! Empty text, trailing junk and not-a-number texts ("nan") give nothing: a not-a-number would
//! compare neither below nor above the bounds and slip through every check.
std::optional<double> parse_number(const QString& text);

} // namespace fractonix::ui

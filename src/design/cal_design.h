#pragma once

#include "design/design_result.h"
#include "design/design_settings.h"

#include <iosfwd>

namespace fractonix {

//! The whole calculation of one run. Diagnostic lines (the efficiency applied to each stage in
//! every evaluation of the stepping, then "xB_check: …") go to `diagnostics`. Settings the
//! design cannot use give `valid` = false with a short `invalid_reason`; an unknown system,
//! basis or unit throws InputError.
DesignResult Cal_Design(const DesignSettings& settings, std::ostream& diagnostics);

} // namespace fractonix

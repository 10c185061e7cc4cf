#pragma once

#include "design/design_checks.h"
#include "design/design_result.h"
#include "design/design_settings.h"

#include <iosfwd>
#include <string>

namespace fractonix {

//! The whole calculation of one run. Diagnostic lines (the efficiency applied to each stage in
//! every evaluation of the stepping, then "xB_check: …") go to `diagnostics`. Settings the
//! design cannot use give `valid` = false with an `invalid_reason` that names the values
//! involved; an unknown system, basis or unit throws InputError. `Rmin` is the controlling
//! minimum reflux ratio, and a reflux ratio at or below it is refused before any stepping.
DesignResult Cal_Design(const DesignSettings& settings, std::ostream& diagnostics);

} // namespace fractonix

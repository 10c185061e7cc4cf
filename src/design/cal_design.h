#pragma once

#include "design/design_result.h"
#include "design/design_settings.h"

#include <iosfwd>
#include <string>

namespace fractonix {

//! The whole calculation of one run. Diagnostic lines (the efficiency applied to each stage in
//! every evaluation of the stepping, then "xB_check: …") go to `diagnostics`. Settings the
//! design cannot use give `valid` = false with a short `invalid_reason`; an unknown system,
//! basis or unit throws InputError.
DesignResult Cal_Design(const DesignSettings& settings, std::ostream& diagnostics);

//! The validity test of a finished stepping: empty when the numbers can be used, else the
//! reason (xB_check not a number, molar distillate 1 or more, a negative product or section
//! flow; zero passes).
std::string validity_problem(const DesignResult& result);

} // namespace fractonix

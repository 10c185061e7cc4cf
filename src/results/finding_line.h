#pragma once

#include "design/design_review.h"

#include <string>

namespace fractonix {

//! A review finding as one line for a reader: "Warning: …" or "Note: …", the way the page, the
//! rating window and the command line list them.
std::string finding_line(const ReviewFinding& finding);

} // namespace fractonix

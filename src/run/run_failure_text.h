#pragma once

#include "run/run_outcome.h"

#include <string>

namespace fractonix {

//! Status text of a run that ended on an unexpected error in `stage`: what failed, the run
//! number k and the first line of the cause, shortened to fit the status line.
std::string run_failure_text(RunStage stage, int k, const std::string& cause);

} // namespace fractonix

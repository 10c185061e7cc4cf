#pragma once

#include "cli/run_options.h"
#include "run/run_outcome.h"

#include <iosfwd>

namespace fractonix::cli {

//! Prints what one run did, after its "== FILE (run #k)" line: the name used instead of an
//! unusable one, then the refusal, the invalid design, or the design's summary with the saving
//! step's text, its notes and the folder of a counted run.
void print_run_outcome(std::ostream& out, const RunOutcome& outcome, const RunOptions& options);

} // namespace fractonix::cli

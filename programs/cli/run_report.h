#pragma once

#include "run/run_outcome.h"

#include <iosfwd>

namespace fractonix::cli {

//! Prints what one run did, after its "== FILE (run #k)" line: on `out` the design's summary, then its saving text, notes and "Results saved
//! in …" when both images and the block were written; on `err` the refusal, the invalid
//! design, or a saving step that fell short with what was and was not saved.
void print_run_outcome(std::ostream& out, std::ostream& err, const RunOutcome& outcome);

} // namespace fractonix::cli

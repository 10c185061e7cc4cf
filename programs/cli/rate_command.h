#pragma once

#include "cli/subcommand.h"

namespace fractonix::cli {

//! `rate --stages N --feed-stage K --distillate D [--distillate-unit kmol/h|mol/h]
//! [--best-feed] [--format json] [FILE]`: what an existing column makes at the settings'
//! reflux ratio. A summary for reading, or JSON; exit 1 when the rating has no solution.
int rate_command(std::span<const std::string> args, const CommandIO& io);

} // namespace fractonix::cli

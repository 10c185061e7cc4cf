#pragma once

#include "cli/subcommand.h"

namespace fractonix::cli {

//! `design [FILE]`: one design calculation of the settings. Prints the result JSON; exit 0 for
//! a valid design, 1 for an invalid one.
int design_command(std::span<const std::string> args, const CommandIO& io);

} // namespace fractonix::cli

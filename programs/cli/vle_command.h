#pragma once

#include "cli/option_table.h"
#include "cli/subcommand.h"

namespace fractonix::cli {

//! `vle [--points N] [--format json|csv] [FILE]`: x, y, T_bubble and T_dew [°C] of the
//! settings' system on an even grid of x, and its azeotrope where there is one.
//! `vle`'s usage line and option lines for --help.
const OptionHelp& vle_option_help();

int vle_command(std::span<const std::string> args, const CommandIO& io);

//! `vle`'s usage line and option lines for --help.
const OptionHelp& vle_option_help();

} // namespace fractonix::cli

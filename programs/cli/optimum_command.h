#pragma once

#include "cli/option_table.h"
#include "cli/subcommand.h"

#include <span>
#include <string>

namespace fractonix::cli {

//! `fractonix-cli optimum [--json] [FILE]`: the reflux ratio whose design costs least a year,
//! on the settings' cost basis (the default basis when the settings have no `cost`). Prints
//! only the optimum, as text or with --json as one object. Exit 0 when found, 1 when no design
//! of the search could be priced, 2 for bad input.
int optimum_command(std::span<const std::string> args, const CommandIO& io);

//! `optimum`'s usage line and option lines for --help.
const OptionHelp& optimum_option_help();

} // namespace fractonix::cli

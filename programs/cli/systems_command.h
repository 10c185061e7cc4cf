#pragma once

#include "cli/option_table.h"
#include "cli/subcommand.h"

namespace fractonix::cli {

//! `systems [--check FILE] [--format json]`: every loaded system (identifier, components,
//! origin, pure boiling points and azeotrope at 760 mmHg), or one file checked: its line and
//! exit 0, or its reason and exit 2.
//! `systems`'s usage line and option lines for --help.
const OptionHelp& systems_option_help();

int systems_command(std::span<const std::string> args, const CommandIO& io);

//! `systems`'s usage line and option lines for --help.
const OptionHelp& systems_option_help();

} // namespace fractonix::cli

#pragma once

#include "cli/subcommand.h"

#include <span>
#include <string>

namespace fractonix::cli {

inline constexpr int exit_valid = 0;
inline constexpr int exit_invalid_design = 1;
inline constexpr int exit_bad_input = 2;

//! The --help text, listing every subcommand with its options, the options of every command
//! and the settings keys. Built from the subcommand table, so a new command appears by itself.
std::string usage_text();

//! "fractonix-cli <version>" and a line break.
std::string version_text();

//! The whole program: `args` are the arguments after the program name. --help and --version
//! print to io.out and exit 0; --verbose (anywhere) sends the calculation's diagnostics to
//! io.err. Picks the subcommand and turns every exception into one line on io.err and exit
//! status 2; a bad command line adds a line that points to --help.
int run_cli(std::span<const std::string> args, const CommandIO& io);

} // namespace fractonix::cli

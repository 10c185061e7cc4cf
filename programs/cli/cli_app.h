#pragma once

#include "cli/subcommand.h"

#include <span>
#include <string>

namespace fractonix::cli {

inline constexpr int exit_valid = 0;
inline constexpr int exit_invalid_design = 1;
inline constexpr int exit_bad_input = 2;

//! The usage text, listing every subcommand and settings key.
std::string usage_text();

//! The whole program: `args` are the arguments after the program name. Picks the subcommand
//! and turns every exception into one line on io.err and exit status 2.
int run_cli(std::span<const std::string> args, const CommandIO& io);

} // namespace fractonix::cli

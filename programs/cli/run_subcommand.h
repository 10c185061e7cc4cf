#pragma once

#include "cli/subcommand.h"

namespace fractonix::cli {

//! `run [--name NAME] [--base DIR] [--overwrite] SETTINGS.json...`: one full run per settings
//! file ("-": standard input), in order, into one result folder under DIR (default: the
//! current folder), as the desktop program's runs would: the design, both images and a
//! workbook block per valid run, and a summary of each design on standard output. A saved run
//! ends with the line that names its folder. Exit 0 when every run saved its results, 1 when
//! any run was refused, invalid or not saved.
int run_subcommand(std::span<const std::string> args, const CommandIO& io);

} // namespace fractonix::cli

#pragma once

#include "cli/subcommand.h"

namespace fractonix::cli {

//! `rmin [FILE]`: the minimum reflux ratio the input page shows for the settings, as
//! {"Rmin": number or null}; exit 0.
int rmin_command(std::span<const std::string> args, const CommandIO& io);

} // namespace fractonix::cli

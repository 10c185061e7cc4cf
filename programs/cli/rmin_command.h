#pragma once

#include "cli/subcommand.h"

namespace fractonix::cli {

//! `rmin [FILE]`: the minimum reflux ratio the input page shows for the settings, as
//! {"Rmin", "Rmin_feed_pinch", "pinch", "xpinch", "ypinch"}, with "xtangent" and "ytangent"
//! when a tangent pinch sets it; a number that does not exist is null; exit 0.
int rmin_command(std::span<const std::string> args, const CommandIO& io);

} // namespace fractonix::cli

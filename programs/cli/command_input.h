#pragma once

#include "inputs/settings_file.h"

#include <iosfwd>
#include <span>
#include <string>

namespace fractonix::cli {

using fractonix::max_settings_bytes;
using fractonix::read_bounded;
using fractonix::read_text_file;

//! The settings text of a subcommand whose only operand is an optional FILE: the file, or
//! `standard_input` when FILE is absent or "-". Throws UsageError for an option or a second
//! operand. Every subcommand reads its settings through here.
std::string read_settings_operand(std::span<const std::string> args, std::istream& standard_input);

} // namespace fractonix::cli

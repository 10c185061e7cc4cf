#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace fractonix::cli {

//! The whole text of a file; throws SettingsError naming the path and the system's reason
//! when it cannot be read.
std::string read_text_file(const std::string& path);

//! The settings text of a subcommand whose only operand is an optional FILE: the file, or
//! `standard_input` when FILE is absent or "-". Throws UsageError for an option or a second
//! operand.
std::string read_settings_operand(std::span<const std::string> args, std::istream& standard_input);

} // namespace fractonix::cli

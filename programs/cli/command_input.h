#pragma once

#include <cstddef>
#include <iosfwd>
#include <span>
#include <string>

namespace fractonix::cli {

//! Largest settings input read [bytes]; a settings object of the page's sixteen keys needs a
//! few hundred.
inline constexpr std::size_t max_settings_bytes = std::size_t{1} << 20;

//! The whole text of `in`, read through the 1 MiB bound, so an endless source (/dev/zero, a
//! FIFO that keeps writing) stops there. Throws SettingsError "settings: larger than 1 MiB"
//! beyond it, and "<source>: cannot be read" when the stream fails.
std::string read_bounded(std::istream& in, const std::string& source = "settings");

//! The whole text of a file, through the same bound; throws SettingsError naming the path and
//! the system's reason when it cannot be read.
std::string read_text_file(const std::string& path);

//! The settings text of a subcommand whose only operand is an optional FILE: the file, or
//! `standard_input` when FILE is absent or "-". Throws UsageError for an option or a second
//! operand. Every subcommand reads its settings through here.
std::string read_settings_operand(std::span<const std::string> args, std::istream& standard_input);

} // namespace fractonix::cli

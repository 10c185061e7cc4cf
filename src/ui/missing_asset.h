#pragma once

#include <filesystem>
#include <string_view>

namespace fractonix::ui {

//! One line on standard error for an asset file that cannot be read, naming what it is, where it
//! was looked for and what the program does instead. Start-up goes on after it.
void report_missing_asset(std::string_view what, const std::filesystem::path& path,
                          std::string_view consequence);

} // namespace fractonix::ui

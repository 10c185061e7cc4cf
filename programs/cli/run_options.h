#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace fractonix::cli {

//! The command line of `run`.
struct RunOptions {
    std::string name;                          //!< --name, default "Data"
    std::optional<std::filesystem::path> base; //!< --base; absent: the current folder
    bool overwrite = false;                    //!< --overwrite
    std::vector<std::string> settings_files;   //!< at least one; "-" is standard input
};

//! Throws UsageError for an unknown option, an option without its value or no settings file.
RunOptions parse_run_options(std::span<const std::string> args);

} // namespace fractonix::cli

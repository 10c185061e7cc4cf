#pragma once

#include "cli/option_table.h"

#include <optional>
#include <span>
#include <string>

namespace fractonix::cli {

//! The command line of `study`, as given; what is left out takes the study's defaults.
struct StudyOptions {
    std::optional<double> R_from, R_to;
    std::optional<int> points;
    bool csv = false;
    std::optional<int> trays;
    std::string file; //!< empty or "-" for standard input
};

//! Largest --points and --trays accepted; far beyond any column or readable curve.
inline constexpr int max_study_points = 1000;
inline constexpr int max_study_trays = 1000;

//! The page's operational reflux range as the reflux field's label writes it: "0.5-5".
std::string reflux_range_text();

//! `study`'s usage line and option lines for --help.
const OptionHelp& study_option_help();

//! Reads `study`'s arguments; options take their value as the next argument or after "=".
//! Throws UsageError for --help, an unknown option, a missing or malformed value, a second
//! FILE or options that do not go together, and SettingsError for a value out of range.
StudyOptions parse_study_options(std::span<const std::string> args);

} // namespace fractonix::cli

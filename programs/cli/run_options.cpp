/*
 * Describes the options of `run` as one table whose rows pair an option with a function that
 * stores its value in RunOptions. Both the help text and the parser are fed from that table, so a
 * new row reaches both.
 */
#include "cli/run_options.h"

#include "cli/cli_errors.h"
#include "cli/option_table.h"
#include "cli/printable_text.h"
#include "run/result_name.h"

#include <array>
#include <charconv>

namespace fractonix::cli {

namespace {

// Smaller images draw and encode faster, for quick comparisons; larger ones are for print.
constexpr int min_dpi = 50, max_dpi = 600;

int dpi_value(const std::string& text)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is not a digit, so "300x" parses as 300 and
    // only the end check rejects it. Empty or overflowing text is reported through ec.
    if (ec != std::errc() || end != text.data() + text.size() || value < min_dpi || value > max_dpi)
        throw UsageError("--dpi expects a whole number from " + std::to_string(min_dpi) + " to " +
                         std::to_string(max_dpi) + "; got " + quoted_input(text));
    return value;
}

// The texts repeat the limits and the default as literals; keep them in step with min_dpi, max_dpi
// and RunOptions::dpi.
constexpr auto rows = std::to_array<OptionRow<RunOptions>>({
    {"--name", "NAME", "result name: letters, digits, - and _ (default Data)", InSynopsis::optional,
     [](RunOptions& o, const std::string& v) { o.name = v; }},
    {"--base", "DIR", "where Results/ goes (default: the current folder)", InSynopsis::optional,
     [](RunOptions& o, const std::string& v) { o.base = std::filesystem::path(v); }},
    {"--overwrite", "", "replace an existing result folder instead of stopping",
     InSynopsis::optional, [](RunOptions& o, const std::string&) { o.overwrite = true; }},
    {"--dpi", "N", "resolution of the images, 50 to 600 (default 300: 3600 x 1800)",
     InSynopsis::optional, [](RunOptions& o, const std::string& v) { o.dpi = dpi_value(v); }},
});

// A settings file may be called "-x"; only "--" starts an option here.
constexpr OptionTable<RunOptions> table{rows, "SETTINGS.json...", false, true};

} // namespace

const OptionHelp& run_option_help()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const OptionHelp help = option_help(table);
    return help;
}

RunOptions parse_run_options(std::span<const std::string> args)
{
    RunOptions options;
    // Set before read_options, which overwrites it when --name is given; set afterwards it would
    // discard the user's name.
    options.name = default_result_name;
    options.settings_files = read_options(table, args, options);
    if (options.settings_files.empty())
        throw UsageError("give at least one SETTINGS.json file (\"-\" reads standard input)");
    return options;
}

} // namespace fractonix::cli

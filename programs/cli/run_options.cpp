#include "cli/run_options.h"

#include "cli/cli_errors.h"
#include "cli/printable_text.h"
#include "run/result_name.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace fractonix::cli {

namespace {

// Smaller images draw and encode faster, for quick comparisons; larger ones are for print.
constexpr int min_dpi = 50, max_dpi = 600;

int dpi_value(const std::string& text)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min_dpi || value > max_dpi)
        throw UsageError("--dpi expects a whole number from " + std::to_string(min_dpi) + " to " +
                         std::to_string(max_dpi) + "; got " + quoted_input(text));
    return value;
}

} // namespace

RunOptions parse_run_options(std::span<const std::string> args)
{
    RunOptions options;
    options.name = default_result_name;
    std::set<std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The last of two values winning would hide a slip in a long command line.
        if ((arg == "--name" || arg == "--base" || arg == "--overwrite" || arg == "--dpi") &&
            !given.insert(arg).second)
            throw UsageError(arg + " given twice");
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
            return args[++i];
        };
        if (arg == "--name") options.name = value();
        else if (arg == "--base") options.base = std::filesystem::path(value());
        else if (arg == "--overwrite") options.overwrite = true;
        else if (arg == "--dpi") options.dpi = dpi_value(value());
        else if (arg.starts_with("--")) throw UsageError("unknown option " + quoted_input(arg));
        else options.settings_files.push_back(arg);
    }
    if (options.settings_files.empty())
        throw UsageError("give at least one SETTINGS.json file (\"-\" reads standard input)");
    // Standard input ends after its first reading; a second "-" would only ever find it empty.
    if (std::count(options.settings_files.begin(), options.settings_files.end(), "-") > 1)
        throw UsageError("\"-\" (standard input) given twice; it can be read only once");
    // A name the page would correct is refused here: a script that asked for a folder must
    // not find its results, or someone else's replaced, under another name.
    if (!is_valid_result_name(options.name))
        throw UsageError("--name expects 1 to " + std::to_string(result_name_limit) +
                         " letters, digits, \"-\" or \"_\"; got " + quoted_input(options.name));
    return options;
}

} // namespace fractonix::cli

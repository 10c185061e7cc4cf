#include "cli/study_options.h"

#include "cli/cli_errors.h"
#include "design/reflux_limits.h"
#include "inputs/input_fields.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace fractonix::cli {

namespace {

double ratio_value(const std::string& option, const std::string& text)
{
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        throw UsageError(option + " expects a reflux ratio; got \"" + text + "\"");
    if (value < R_page_min || value > R_page_max)
        throw SettingsError(option, "\"" + text + "\" is outside the page's reflux range " +
                                        reflux_range_text() + " (inclusive)");
    return value;
}

int count_value(const std::string& option, const std::string& text, int minimum, int maximum)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        throw UsageError(option + " expects a whole number; got \"" + text + "\"");
    if (value < minimum || value > maximum)
        throw SettingsError(option, "\"" + text + "\" is outside the accepted range " +
                                        std::to_string(minimum) + "-" + std::to_string(maximum) +
                                        " (inclusive)");
    return value;
}

void check_combination(const StudyOptions& o)
{
    if (o.trays && (o.R_from || o.R_to || o.points))
        throw UsageError("--trays searches the reflux itself; it does not go with --from, --to "
                         "or --points");
    if (o.trays && o.csv) throw UsageError("--trays prints JSON only; leave out --format csv");
    if (o.R_from && o.R_to && !(*o.R_from < *o.R_to))
        throw UsageError("--from must be below --to");
}

} // namespace

std::string reflux_range_text()
{
    return input_field("R").number().bounds(DesignSettings{}).text();
}

StudyOptions parse_study_options(std::span<const std::string> args)
{
    StudyOptions o;
    std::vector<std::string> operands;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        if (arg == "--help" || arg == "-h") throw UsageError("");
        if (arg == "-" || arg.size() < 2 || arg.front() != '-') {
            operands.push_back(arg);
            continue;
        }
        std::optional<std::string> value;
        if (const auto eq = arg.find('='); eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg.erase(eq);
        }
        const bool known = arg == "--from" || arg == "--to" || arg == "--points" ||
                           arg == "--format" || arg == "--trays";
        if (!known) throw UsageError("unknown option \"" + args[i] + "\"");
        if (!value) {
            if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
            value = args[++i];
        }
        if (arg == "--from") o.R_from = ratio_value(arg, *value);
        if (arg == "--to") o.R_to = ratio_value(arg, *value);
        if (arg == "--points") o.points = count_value(arg, *value, 2, max_study_points);
        if (arg == "--trays") o.trays = count_value(arg, *value, 1, max_study_trays);
        if (arg == "--format") {
            if (*value != "json" && *value != "csv")
                throw UsageError("--format expects json or csv; got \"" + *value + "\"");
            o.csv = *value == "csv";
        }
    }
    if (operands.size() > 1)
        throw UsageError("expected at most one FILE, got " + std::to_string(operands.size()));
    if (!operands.empty()) o.file = operands.front();
    check_combination(o);
    return o;
}

} // namespace fractonix::cli

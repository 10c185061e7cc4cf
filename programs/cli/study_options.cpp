#include "cli/study_options.h"

#include "cli/cli_errors.h"
#include "cli/option_table.h"
#include "cli/printable_text.h"
#include "design/reflux_limits.h"
#include "inputs/input_fields.h"

#include <array>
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
        throw UsageError(option + " expects a reflux ratio; got " + quoted_input(text));
    if (value < R_page_min || value > R_page_max)
        throw SettingsError(option, quoted_input(text) + " is outside the page's reflux range " +
                                        reflux_range_text() + " (inclusive)");
    return value;
}

int count_value(const std::string& option, const std::string& text, int minimum, int maximum)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        throw UsageError(option + " expects a whole number; got " + quoted_input(text));
    if (value < minimum || value > maximum)
        throw SettingsError(option, quoted_input(text) + " is outside the accepted range " +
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

constexpr auto rows = std::to_array<OptionRow<StudyOptions>>({
    {"--from", "R", "", InSynopsis::optional,
     [](StudyOptions& o, const std::string& v) { o.R_from = ratio_value("--from", v); }},
    {"--to", "R", "", InSynopsis::optional,
     [](StudyOptions& o, const std::string& v) { o.R_to = ratio_value("--to", v); }},
    {"--points", "N", "", InSynopsis::optional,
     [](StudyOptions& o, const std::string& v) {
         o.points = count_value("--points", v, 2, max_study_points);
     }},
    {"--format", "json|csv", "", InSynopsis::optional,
     [](StudyOptions& o, const std::string& v) {
         if (v != "json" && v != "csv")
             throw UsageError("--format expects json or csv; got " + quoted_input(v));
         o.csv = v == "csv";
     }},
    {"--trays", "N", "", InSynopsis::optional,
     [](StudyOptions& o, const std::string& v) {
         o.trays = count_value("--trays", v, 1, max_study_trays);
     }},
});

constexpr OptionTable<StudyOptions> table{rows, "[FILE]"};

} // namespace

std::string reflux_range_text()
{
    return input_field("R").number().bounds(DesignSettings{}).text();
}

const OptionHelp& study_option_help()
{
    static const OptionHelp help = option_help(table);
    return help;
}

StudyOptions parse_study_options(std::span<const std::string> args)
{
    StudyOptions o;
    const std::vector<std::string> operands = read_options(table, args, o);
    if (operands.size() > 1)
        throw UsageError("expected at most one FILE, got " + std::to_string(operands.size()));
    if (!operands.empty()) o.file = operands.front();
    check_combination(o);
    return o;
}

} // namespace fractonix::cli

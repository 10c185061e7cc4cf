#include "cli/rate_options.h"

#include "cli/cli_errors.h"
#include "design/column_rating.h"
#include "properties/mixture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <vector>

namespace fractonix::cli {

namespace {

constexpr std::string_view value_options[] = {"--stages", "--feed-stage", "--distillate",
                                              "--distillate-unit", "--format"};

int whole_number(const std::string& option, const std::string& text, int minimum, int maximum,
                 const std::string& context = {})
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        throw UsageError(option + " expects a whole number; got \"" + text + "\"");
    if (value < minimum || value > maximum)
        throw SettingsError(option, "\"" + text + "\" is outside the accepted range " +
                                        std::to_string(minimum) + "-" + std::to_string(maximum) +
                                        " (inclusive)" + context);
    return value;
}

double positive_flow(const std::string& option, const std::string& text)
{
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        throw UsageError(option + " expects a molar flow; got \"" + text + "\"");
    if (!(value > 0.0)) throw SettingsError(option, "\"" + text + "\" is not above 0");
    return value;
}

} // namespace

RateOptions parse_rate_options(std::span<const std::string> args)
{
    RateOptions o;
    std::vector<std::string> operands;
    std::set<std::string> seen;
    std::optional<std::string> stages, feed_stage, distillate;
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
        const bool takes_value =
            std::find(std::begin(value_options), std::end(value_options), arg) != std::end(value_options);
        if (!takes_value && arg != "--best-feed") throw UsageError("unknown option \"" + args[i] + "\"");
        if (!seen.insert(arg).second) throw UsageError(arg + " given twice");
        if (arg == "--best-feed") {
            if (value) throw UsageError("--best-feed takes no value");
            o.best_feed = true;
            continue;
        }
        if (!value) {
            if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
            value = args[++i];
        }
        if (arg == "--stages") stages = *value;
        if (arg == "--feed-stage") feed_stage = *value;
        if (arg == "--distillate") distillate = *value;
        if (arg == "--distillate-unit") {
            if (std::find(std::begin(rate_distillate_units), std::end(rate_distillate_units),
                          *value) == std::end(rate_distillate_units))
                throw UsageError("--distillate-unit expects kmol/h or mol/h; got \"" + *value + "\"");
            o.distillate_unit = *value;
        }
        if (arg == "--format") {
            if (*value != "json") throw UsageError("--format expects json; got \"" + *value + "\"");
            o.json = true;
        }
    }
    if (operands.size() > 1)
        throw UsageError("expected at most one FILE, got " + std::to_string(operands.size()));
    if (!operands.empty()) o.file = operands.front();
    if (!stages) throw UsageError("--stages is required");
    if (!distillate) throw UsageError("--distillate is required");
    if (!feed_stage && !o.best_feed) throw UsageError("--feed-stage is required (or --best-feed)");
    o.stages = whole_number("--stages", *stages, 1, max_rated_stages,
                            ": as many as a design may step, and --best-feed rates every stage");
    if (feed_stage)
        o.feed_stage = whole_number("--feed-stage", *feed_stage, 1, o.stages, " for " + *stages +
                                                                             " stages");
    o.distillate = positive_flow("--distillate", *distillate);
    return o;
}

double distillate_mol_s(const RateOptions& o, const DesignSettings& settings)
{
    // A molar unit needs neither the composition nor the temperature.
    const double unused = std::nan("");
    return det_molar_flow_L(system_by_id(settings.system), o.distillate, o.distillate_unit, unused,
                            unused);
}

} // namespace fractonix::cli

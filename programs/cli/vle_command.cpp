#include "cli/vle_command.h"

#include "cli/cli_errors.h"
#include "cli/command_input.h"
#include "cli/option_table.h"
#include "cli/printable_text.h"
#include "cli/result_json.h"
#include "cli/settings_json.h"
#include "results/vle_curve.h"
#include "results/vle_curve_csv.h"

#include <array>
#include <charconv>
#include <ostream>
#include <vector>

namespace fractonix::cli {

namespace {

struct VleOptions {
    int points = vle_default_points;
    bool csv = false;
    std::vector<std::string> operands;
};

int points_value(const std::string& text)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        throw UsageError("--points expects a whole number; got " + quoted_input(text));
    if (value < vle_min_points || value > vle_max_points)
        throw SettingsError("--points", quoted_input(text) + " is outside the accepted range " +
                                            std::to_string(vle_min_points) + "-" +
                                            std::to_string(vle_max_points) + " (inclusive)");
    return value;
}

constexpr auto rows = std::to_array<OptionRow<VleOptions>>({
    {"--points", "N", "grid points from x = 0 to 1, 2 to 10001 (default 101)", InSynopsis::optional,
     [](VleOptions& o, const std::string& v) { o.points = points_value(v); }},
    {"--format", "json|csv", "csv: a table instead of JSON", InSynopsis::optional,
     [](VleOptions& o, const std::string& f) {
         if (f != "json" && f != "csv")
             throw UsageError("--format expects json or csv; got " + quoted_input(f));
         o.csv = f == "csv";
     }},
});

constexpr OptionTable<VleOptions> table{rows, "[FILE]"};

VleOptions parse_options(std::span<const std::string> args)
{
    VleOptions o;
    o.operands = read_options(table, args, o);
    return o;
}

Json azeotrope_json(const std::optional<Azeotrope>& a)
{
    if (!a) return nullptr;
    Json j = Json::object();
    j["x"] = number_json(a->x);
    j["T"] = number_json(a->T_C);
    return j;
}

void print_json(const std::string& system, const VleCurve& c, std::ostream& out)
{
    Json j = Json::object();
    j["system"] = system;
    j["P"] = number_json(c.P_mmHg);
    Json points = Json::array();
    for (const VlePoint& p : c.points) {
        Json row = Json::object();
        row["x"] = number_json(p.x);
        row["y"] = number_json(p.y);
        row["T_bubble"] = number_json(p.T_bubble_C);
        row["T_dew"] = number_json(p.T_dew_C);
        points.push_back(row);
    }
    j["points"] = points;
    j["azeotrope"] = azeotrope_json(c.azeotrope);
    out << j.dump(2) << '\n';
}

} // namespace

const OptionHelp& vle_option_help()
{
    static const OptionHelp help = option_help(table);
    return help;
}

int vle_command(std::span<const std::string> args, const CommandIO& io)
{
    const VleOptions o = parse_options(args);
    const DesignSettings s =
        settings_from_json(parse_settings_document(read_settings_operand(o.operands, io.in)));
    const VleCurve curve = vle_curve(system_by_id(s.system), s.P_mmHg(), o.points);
    if (o.csv) io.out << vle_curve_csv(curve);
    else print_json(s.system, curve, io.out);
    return 0;
}

} // namespace fractonix::cli

#include "results/reflux_study_csv.h"

#include "numeric/number_text.h"

#include <cmath>
#include <iterator>

namespace fractonix {

namespace {

std::string number_field(double value)
{
    return std::isfinite(value) ? numeric::format_shortest(value) : std::string();
}

// Counts a design did not reach are 0 in the row; the file leaves them empty like the numbers.
std::string count_field(int value, bool reached)
{
    return reached ? numeric::format_integer(value) : std::string();
}

// RFC 4180: a field with a comma, quote or line break is quoted, its quotes doubled.
std::string text_field(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// Finding codes never hold a comma; several are joined by ';'.
std::string review_field(const std::vector<std::string>& codes)
{
    std::string joined;
    for (const std::string& code : codes) joined += (joined.empty() ? "" : ";") + code;
    return joined;
}

std::string cost_fields(const std::optional<ColumnCost>& cost)
{
    const ColumnCost c = cost.value_or(ColumnCost{});
    std::string text;
    for (double value : {c.shell, c.condenser, c.reboiler, c.capital, c.energy_per_year, c.TAC})
        text += ',' + number_field(value);
    return text;
}

std::string csv_line(const RefluxStudyRow& r, bool priced)
{
    const std::string fields[] = {
        number_field(r.R),
        number_field(r.R_over_Rmin),
        r.valid ? "true" : "false",
        text_field(r.invalid_reason),
        count_field(r.Nequil, r.Nequil > 0),
        count_field(r.Na, r.Na > 0),
        count_field(r.FTray, r.valid),
        number_field(r.Eo),
        number_field(r.Dplate_max),
        number_field(r.Qc),
        number_field(r.Qr),
        number_field(r.xB),
        number_field(r.D),
        number_field(r.B),
        review_field(r.review),
    };
    std::string line = fields[0];
    for (std::size_t i = 1; i < std::size(fields); ++i) line += ',' + fields[i];
    if (priced) line += cost_fields(r.cost);
    return line + '\n';
}

std::string optimum_comments(const EconomicOptimum& o)
{
    if (!o.found) return "# optimum: none, " + o.reason + '\n';
    std::string text;
    auto line = [&text](const char* key, const std::string& value) {
        text += std::string("# optimum_") + key + ": " + value + '\n';
    };
    line("R", number_field(o.best.R));
    line("R_over_Rmin", number_field(o.R_over_Rmin));
    line("Na", numeric::format_integer(o.best.Na));
    line("Dplate_max_mm", number_field(o.best.Dplate_max));
    line("Qc_kW", number_field(o.best.Qc));
    line("Qr_kW", number_field(o.best.Qr));
    line("TAC_USD_per_yr", number_field(o.best.cost.TAC));
    return text;
}

} // namespace

std::string reflux_study_csv_header(bool priced)
{
    return std::string("R,R_over_Rmin,valid,invalid_reason,Nequil,Na,FTray,Eo,Dplate_max_mm,Qc_kW,"
                       "Qr_kW,xB,D_mol_s,B_mol_s,review") +
           (priced ? ",shell_USD,condenser_USD,reboiler_USD,capital_USD,energy_USD_per_yr,"
                     "TAC_USD_per_yr"
                   : "");
}

std::string reflux_study_csv(const StudyInputs& inputs, const std::vector<RefluxStudyRow>& rows,
                             const EconomicOptimum* optimum)
{
    const bool priced = inputs.settings.cost.has_value();
    std::string text = study_input_comments(inputs);
    if (optimum) text += optimum_comments(*optimum);
    text += reflux_study_csv_header(priced) + '\n';
    for (const RefluxStudyRow& r : rows) text += csv_line(r, priced);
    return text;
}

} // namespace fractonix

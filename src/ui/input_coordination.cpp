#include "ui/input_coordination.h"

#include "design/feed_condition.h"
#include "numeric/rounding.h"
#include "properties/mixture.h"

#include <cmath>

namespace fractonix {

namespace {

using numeric::TypedNumber;

const std::pair<TypedNumber, TypedNumber> operational_bounds{TypedNumber::real(0.5),
                                                             TypedNumber::integer(5)};
const std::pair<std::string, std::string> operational_box{"Operational R Range", "0.5-5.0"};

double round2(double v) { return numeric::round_half_even(v, 2); }

} // namespace

RefluxRangeUpdate operational_range()
{
    RefluxRangeUpdate u;
    u.R_bounds = operational_bounds;
    u.range_box = operational_box;
    return u;
}

RefluxRangeUpdate reflux_range_update(double Rmin, bool out_of_range_status,
                                      std::string_view selection)
{
    const double Rmin12 = 1.2 * Rmin;
    const double Rmin15 = 1.5 * Rmin;
    RefluxRangeUpdate u;
    if (!std::isfinite(Rmin) || Rmin12 < 0.5 || Rmin15 > 5.0) {
        u.out_of_range_status = true;
        u.selection = std::string(range_operational);
        u.R_bounds = operational_bounds;
        u.range_box = operational_box;
        u.availability = "Recommended R Range NOT Available";
        u.menu_entries = std::vector<std::string>{std::string(range_operational)};
        return u;
    }
    u.availability = "Both R Range Available";
    std::string current(selection);
    if (out_of_range_status) {
        u.menu_entries = std::vector<std::string>{std::string(range_operational),
                                                  std::string(range_recommended)};
        current = std::string(range_operational);
    }
    u.out_of_range_status = false;
    if (current == range_operational) {
        u.R_bounds = operational_bounds;
        u.range_box = operational_box;
    } else if (current == range_recommended) {
        u.R_bounds = {TypedNumber::real(round2(Rmin12)), TypedNumber::real(round2(Rmin15))};
        u.range_box = {"Recommended R Range", "1.2Rmin-1.5Rmin"};
    }
    return u;
}

std::string minimum_reflux_text(double Rmin)
{
    if (!std::isfinite(Rmin)) return "n/a";
    return numeric::format_shortest(round2(Rmin));
}

std::string minimum_reflux_tooltip(const ControllingRmin& minimum, std::string_view MVC)
{
    const std::string feed_alone = "the feed pinch alone gives " +
                                   minimum_reflux_text(minimum.Rmin_feed_pinch) + ".";
    auto at = [MVC](double x) {
        return "x = " + numeric::format_shortest(numeric::round_half_even(x, 3)) + " (" +
               std::string(MVC) + " mole fraction)";
    };
    if (std::isinf(minimum.Rmin))
        return "No finite reflux ratio reaches this distillate: an azeotrope lies between the "
               "feed and the distillate; " + feed_alone;
    if (minimum.pinch == "tangent")
        return "Set by a tangent pinch at " + at(minimum.xtangent) + "; " + feed_alone;
    if (minimum.pinch == "none")
        return "No reflux is needed: the feed's equilibrium vapour is already richer than the "
               "distillate; " + feed_alone;
    return "Set by the feed pinch at " + at(minimum.xpinch) +
           "; no tangent pinch above the feed needs more.";
}

TypedNumber distillate_maximum(const BinarySystem& sys, std::string_view xD_type)
{
    if (sys.id != ethanol_water_id) return TypedNumber::integer(1);
    if (xD_type == "mass fraction") return TypedNumber::real(round2(mol_to_mass(sys, 0.8)));
    return TypedNumber::real(0.8);
}

TypedNumber bottoms_maximum(const BinarySystem& sys, double xD_value, std::string_view xD_type,
                            std::string_view xB_type)
{
    const double xD_mol = det_mol_comp_L(sys, xD_value, xD_type, T_placeholder_C);
    const double xB_max_mol = det_mol_comp_L(sys, 0.5, xB_type, T_placeholder_C);
    if (xD_mol > xB_max_mol) return TypedNumber::real(0.5);
    const double ceiling_mol = round2(xD_mol) - 0.01;
    if (xB_type == "mass fraction") return TypedNumber::real(round2(mol_to_mass(sys, ceiling_mol)));
    return TypedNumber::real(ceiling_mol);
}

std::pair<double, double> Cal_Comp_Range_Limit(const BinarySystem& sys, double xD_mol,
                                               double xB_mol, std::string_view FComp_type,
                                               double TF)
{
    require_composition_basis("FComp_type", FComp_type);
    auto in_feed_basis = [&](double x) {
        if (FComp_type == "volume fraction") return mol_to_vol_L(sys, x, TF);
        if (FComp_type == "mass fraction") return mol_to_mass(sys, x);
        return x;
    };
    double feed_max = in_feed_basis(xD_mol);
    double feed_min = in_feed_basis(xB_mol);
    if (feed_max > 0.8) feed_max = 0.8;
    if (feed_min < 0.1) feed_min = 0.1;
    return {round2(feed_max), round2(feed_min)};
}

CompositionTitles composition_titles(const BinarySystem& sys)
{
    const std::string mvc(sys.MVC());
    return {"Feed " + mvc + " Comp", "Dist. " + mvc + " Comp", "Bot. " + mvc + " Comp"};
}

} // namespace fractonix

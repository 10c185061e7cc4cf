#include "inputs/input_fields.h"

#include "design/reflux_limits.h"
#include "design/tray_efficiency.h"
#include "inputs/input_coordination.h"
#include "properties/binary_system.h"
#include "properties/mixture.h"
#include "properties/system_registry.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace fractonix {

namespace {

using numeric::TypedNumber;

TypedNumber integer(long long v) { return TypedNumber::integer(v); }
TypedNumber real(double v) { return TypedNumber::real(v); }

// The distillate and bottoms menus offer no volume basis, although the core would accept one.
constexpr std::array<std::string_view, 2> product_bases{"mole fraction", "mass fraction"};

const FollowingBound distillate_top{
    [](const DesignSettings& s) { return distillate_maximum(system_by_id(s.system), s.xD_type); },
    [](const DesignSettings& s) { return s.system + ", " + s.xD_type; }};

TypedNumber end_of(const Bound& bound, const DesignSettings& s)
{
    if (const auto* fixed = std::get_if<TypedNumber>(&bound)) return *fixed;
    return std::get<FollowingBound>(bound).of(s);
}

} // namespace

InputTable input_fields()
{
    using S = DesignSettings;
    static std::array<InputField, 17> fields{{
        {"system", "Binary Distillation System", ChoiceField{&S::system, {}}},
        {"FRate", "Feed Rate",
         NumberField{.member = &S::FRate, .whole_default = true, .minimum = integer(0),
                     .maximum = integer(10000000), .bounds_in_label = false}},
        {"FRate_unit", "Feed Rate Unit", ChoiceField{&S::FRate_unit, flow_units}},
        {"FComp", "Feed {} Comp",
         NumberField{.member = &S::FComp, .whole_default = false, .minimum = real(0.1),
                     .maximum = real(0.8)}},
        {"FComp_type", "Feed Comp Type", ChoiceField{&S::FComp_type, composition_bases}},
        {"TF", "Feed Temperature",
         NumberField{.member = &S::TF, .whole_default = true, .minimum = integer(20),
                     .maximum = integer(90), .unit = "°C"}},
        {"xD_comp", "Dist. {} Comp",
         NumberField{.member = &S::xD_comp, .whole_default = false, .minimum = real(0.5),
                     .maximum = distillate_top}},
        {"xD_type", "Dist. Comp Type", ChoiceField{&S::xD_type, product_bases}},
        {"xB_comp", "Bot. {} Comp",
         NumberField{.member = &S::xB_comp, .whole_default = false, .minimum = integer(0),
                     .maximum = real(0.5)}},
        {"xB_type", "Bot. Comp Type", ChoiceField{&S::xB_type, product_bases}},
        {"R", "Reflux Ratio",
         NumberField{.member = &S::R, .whole_default = false, .minimum = real(R_page_min),
                     .maximum = integer(std::llround(R_page_max))}},
        {"f1", "f1",
         NumberField{.member = &S::f1, .whole_default = false, .minimum = real(0.65),
                     .maximum = real(0.9), .preunit = "frac. of flooding vel, "}},
        {"f2", "f2",
         NumberField{.member = &S::f2, .whole_default = false, .minimum = real(0.85),
                     .maximum = real(0.95), .preunit = "frac. of net tray area, "}},
        {"TS_val", "Tray Spacing",
         NumberField{.member = &S::TS_val, .whole_default = true, .minimum = integer(150),
                     .maximum = integer(915), .unit = "mm"}},
        {"Eo", "Tray Efficiency",
         OptionalNumberField{&S::Eo_user, {real(Eo_user_min), integer(std::llround(Eo_user_max))},
                             "correlation"}},
        {"Result_FRU", "Flow Rate Unit", ChoiceField{&S::Result_FRU, flow_units}},
        {"Result_CFT", "Comp Type", ChoiceField{&S::Result_CFT, composition_bases}},
    }};
    // The systems are those installed at start-up; a later install (tests load several) takes
    // their place. After start-up nothing is installed, so the table is no longer written.
    auto& systems = std::get<ChoiceField>(fields[0].kind).accepted;
    const std::span<const std::string_view> installed = installed_systems().id_views();
    if (systems.data() != installed.data() || systems.size() != installed.size()) systems = installed;
    return fields;
}

std::string NumberBounds::text() const
{
    return numeric::format_number(minimum) + "-" + numeric::format_number(maximum);
}

TypedNumber NumberField::default_value() const
{
    const double v = DesignSettings{}.*member;
    return whole_default ? integer(std::llround(v)) : real(v);
}

NumberBounds NumberField::bounds(const DesignSettings& s) const
{
    return {end_of(minimum, s), end_of(maximum, s)};
}

std::string NumberField::depends_on(const DesignSettings& s) const
{
    std::string choices;
    for (const Bound* end : {&minimum, &maximum}) {
        const auto* following = std::get_if<FollowingBound>(end);
        if (!following) continue;
        if (!choices.empty()) choices += "; ";
        choices += following->depends_on(s);
    }
    return choices;
}

std::vector<std::string> ChoiceField::menu() const
{
    const std::string default_literal = DesignSettings{}.*member;
    std::vector<std::string> entries{default_literal};
    for (std::string_view literal : accepted)
        if (literal != default_literal) entries.emplace_back(literal);
    return entries;
}

const InputField& input_field(std::string_view key, InputTable table)
{
    for (const InputField& field : table)
        if (field.key == key) return field;
    throw std::logic_error("input_field: no input \"" + std::string(key) + "\"");
}

std::string input_keys(InputTable table)
{
    std::string keys;
    for (const InputField& field : table) {
        if (!keys.empty()) keys += ", ";
        keys += field.key;
    }
    return keys;
}

std::string input_title(const InputField& field, std::string_view MVC)
{
    std::string title(field.label);
    if (const auto at = title.find("{}"); at != std::string::npos) title.replace(at, 2, MVC);
    return title;
}

} // namespace fractonix

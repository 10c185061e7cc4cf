#include "cli/settings_fields.h"

#include "properties/binary_system.h"
#include "properties/mixture.h"

#include <array>

namespace fractonix::cli {

namespace {

constexpr std::array<std::string_view, 2> system_ids{ethanol_water_id, methanol_isopropanol_id};
// The distillate and bottoms menus offer no volume basis, although the core would accept one.
constexpr std::array<std::string_view, 2> product_bases{"mole fraction", "mass fraction"};

} // namespace

std::span<const SettingsField> settings_fields()
{
    using S = DesignSettings;
    static const std::array<SettingsField, 16> fields{{
        {"system", TextField{&S::system, system_ids}},
        {"FRate", NumberField{&S::FRate}},
        {"FRate_unit", TextField{&S::FRate_unit, flow_units}},
        {"FComp", NumberField{&S::FComp}},
        {"FComp_type", TextField{&S::FComp_type, composition_bases}},
        {"TF", NumberField{&S::TF}},
        {"xD_comp", NumberField{&S::xD_comp}},
        {"xD_type", TextField{&S::xD_type, product_bases}},
        {"xB_comp", NumberField{&S::xB_comp}},
        {"xB_type", TextField{&S::xB_type, product_bases}},
        {"R", NumberField{&S::R}},
        {"f1", NumberField{&S::f1}},
        {"f2", NumberField{&S::f2}},
        {"TS_val", NumberField{&S::TS_val}},
        {"Result_FRU", TextField{&S::Result_FRU, flow_units}},
        {"Result_CFT", TextField{&S::Result_CFT, composition_bases}},
    }};
    return fields;
}

std::string settings_field_names()
{
    std::string names;
    for (const SettingsField& field : settings_fields()) {
        if (!names.empty()) names += ", ";
        names += field.name;
    }
    return names + ", " + std::string(Eo_key);
}

} // namespace fractonix::cli

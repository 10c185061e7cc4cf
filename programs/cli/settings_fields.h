#pragma once

#include "design/design_settings.h"

#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace fractonix::cli {

//! A text setting and the literals the input page offers for it, in menu order.
struct TextField {
    std::string DesignSettings::*member;
    std::span<const std::string_view> accepted;
};

//! A numeric setting; its bounds live in settings_bounds.h because some depend on other fields.
struct NumberField {
    double DesignSettings::*member;
};

//! One key of the settings JSON, named exactly as the DesignSettings member it fills.
struct SettingsField {
    std::string_view name;
    std::variant<TextField, NumberField> kind;
};

//! All sixteen keys of the page's always-filled fields, in the order of DesignSettings.
std::span<const SettingsField> settings_fields();

//! The key of the tray efficiency (DesignSettings::Eo_user): a number within its bounds, or
//! null (the default) for the correlation's value.
inline constexpr std::string_view Eo_key = "Eo";

//! The key names, Eo last, joined by ", ", for messages and the usage text.
std::string settings_field_names();

} // namespace fractonix::cli

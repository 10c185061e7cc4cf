#pragma once

#include "design/design_settings.h"
#include "inputs/input_fields.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace fractonix::cli {

//! Parses the text of a settings input: exactly one JSON object, each key at most once.
//! Throws SettingsError (field "input", or the repeated key) otherwise.
nlohmann::json parse_settings_document(std::string_view text);

//! Settings from a parsed object: keys exactly the keys of `fields` (the DesignSettings member
//! names), a missing key keeping its page default. Throws SettingsError naming the first
//! offending key for an unknown key, a wrong JSON type, a text outside the field's literals or
//! a number outside the field's bounds.
DesignSettings settings_from_json(const nlohmann::json& document,
                                  InputTable fields = input_fields());

} // namespace fractonix::cli

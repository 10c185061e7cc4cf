#pragma once

// A settings file: one JSON object whose keys are the input fields' keys. Both programs read
// and write settings through here, so a file the desktop saves is one the command line reads
// and a file either refuses is refused with the same line.

#include "design/design_settings.h"
#include "inputs/input_fields.h"
#include "inputs/settings_error.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace fractonix {

//! Parses the text of a settings input: exactly one JSON object, each key at most once.
//! Throws SettingsError (field "input", or the repeated key) otherwise.
nlohmann::json parse_settings_document(std::string_view text);

//! Settings from a parsed object: keys exactly the keys of `fields` (the DesignSettings member
//! names), a missing key keeping its page default. Throws SettingsError naming the first
//! offending key for an unknown key, a wrong JSON type, a text outside the field's literals or
//! a number outside the field's bounds.
DesignSettings settings_from_json(const nlohmann::json& document,
                                  InputTable fields = input_fields());

//! Every field of `fields` under its key, in the table's order: the object that
//! `settings_from_json` reads back to `settings`. An empty optional number is null.
nlohmann::ordered_json settings_to_json(const DesignSettings& settings,
                                        InputTable fields = input_fields());

//! The text of a settings file: `settings_to_json` indented by two spaces, ending in "\n".
std::string settings_file_text(const DesignSettings& settings, InputTable fields = input_fields());

} // namespace fractonix

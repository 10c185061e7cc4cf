#include "cli/settings_json.h"

#include "cli/cli_errors.h"
#include "cli/printable_text.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace fractonix::cli {

namespace {

using nlohmann::json;

// A value quoted back to the user on one line, short enough to read.
std::string quoted(const json& value)
{
    // Doubles by the program's number-to-text rule; integers and texts as JSON writes them.
    const std::string text = value.is_number_float()
                                 ? numeric::format_shortest(value.get<double>())
                                 : value.dump(-1, ' ', false, json::error_handler_t::replace);
    return shortened(printable(text), max_quoted_chars);
}

std::string quoted_key(std::string_view key) { return quoted(json(std::string(key))); }

std::string kind_of(const json& value)
{
    if (value.is_string()) return "a text";
    if (value.is_boolean()) return "a boolean";
    if (value.is_null()) return "null";
    if (value.is_array()) return "an array";
    if (value.is_object()) return "an object";
    return "a number";
}

std::string literal_list(std::span<const std::string_view> accepted)
{
    std::string list;
    for (std::string_view literal : accepted) {
        if (!list.empty()) list += ", ";
        list += quoted_key(literal);
    }
    return list;
}

bool has_key(InputTable fields, std::string_view key)
{
    return std::any_of(fields.begin(), fields.end(),
                       [key](const InputField& field) { return field.key == key; });
}

void read_text(const InputField& field, const ChoiceField& text, const json& value,
               DesignSettings& s)
{
    const std::string name = quoted_key(field.key);
    if (!value.is_string())
        throw SettingsError(name, "expected a text, one of " + literal_list(text.accepted) +
                                      "; got " + kind_of(value));
    const std::string& given = value.get_ref<const std::string&>();
    for (std::string_view literal : text.accepted) {
        if (given == literal) {
            s.*text.member = given;
            return;
        }
    }
    throw SettingsError(name, "expected one of " + literal_list(text.accepted) + "; got " +
                                  quoted(value));
}

void read_number(const InputField& field, const NumberField& number, const json& value,
                 DesignSettings& s)
{
    const std::string name = quoted_key(field.key);
    if (!value.is_number())
        throw SettingsError(name, "expected a number; got " + kind_of(value));
    const double v = value.get<double>();
    if (!std::isfinite(v))
        throw SettingsError(name, "expected a finite number; got " + quoted(value));
    s.*number.member = v;
}

// null, the default, leaves the input empty; a number must lie within the bounds.
void read_optional_number(const InputField& field, const OptionalNumberField& number,
                          const json& value, DesignSettings& s)
{
    const std::string name = quoted_key(field.key);
    if (value.is_null()) return;
    const std::string accepted = number.bounds.text() + " (inclusive), or null for the " +
                                 std::string(number.empty_means);
    if (!value.is_number())
        throw SettingsError(name, "expected a number " + accepted + "; got " + kind_of(value));
    const double v = value.get<double>();
    if (!std::isfinite(v) || !number.bounds.contains(v))
        throw SettingsError(name, quoted(value) + " is outside the accepted range " + accepted);
    s.*number.member = v;
}

// After every key is read, because the distillate's bounds follow the system and its basis.
void check_bounds(InputTable fields, const json& document, const DesignSettings& s)
{
    for (const InputField& field : fields) {
        const auto* number = std::get_if<NumberField>(&field.kind);
        if (!number || !document.contains(field.key)) continue;
        const NumberBounds bounds = number->bounds(s);
        if (bounds.contains(s.*number->member)) continue;
        const std::string depends_on = number->depends_on(s);
        const std::string context = depends_on.empty() ? "" : " for " + depends_on;
        throw SettingsError(quoted_key(field.key),
                            quoted(document.at(std::string(field.key))) +
                                " is outside the accepted range " + bounds.text() +
                                " (inclusive)" + context);
    }
}

// "[json.exception.parse_error.101] parse error at line 1, ..." without the bracketed tag.
std::string parse_error_text(const json::exception& e)
{
    std::string text = e.what();
    if (const auto tag_end = text.find("] "); !text.empty() && text.front() == '[' &&
                                                 tag_end != std::string::npos)
        text.erase(0, tag_end + 2);
    return text;
}

// The text after a complete JSON value that the parser stopped at, or empty when the error
// lies inside the value.
std::string_view trailing_text(std::string_view text, const json::parse_error& e)
{
    if (e.byte == 0 || e.byte > text.size()) return {};
    const std::size_t at = e.byte - 1; // the byte the parser could not take
    if (!json::accept(text.substr(0, at))) return {};
    return text.substr(at);
}

std::string after_key(const std::string& key)
{
    return key.empty() ? "" : " (after key " + quoted_key(key) + ")";
}

} // namespace

json parse_settings_document(std::string_view text)
{
    // The parser takes a NUL byte for the end of the input and would ignore what follows it.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos)
        throw SettingsError("input", "a NUL byte at byte " + std::to_string(nul + 1) +
                                         "; settings are JSON text");
    // The parser would keep the last of two equal keys silently; a repeated key is more likely
    // a slip than an intention, so it is refused. The last key seen also locates errors the
    // parser reports without a position (a number too large for a double, such as 1e400).
    std::set<std::string> top_level_keys;
    std::string repeated, last_key;
    const json::parser_callback_t callback = [&](int depth, json::parse_event_t event,
                                                 json& parsed) {
        if (event != json::parse_event_t::key || depth != 1) return true;
        last_key = parsed.get<std::string>();
        if (repeated.empty() && !top_level_keys.insert(last_key).second) repeated = last_key;
        return true;
    };
    json document;
    try {
        document = json::parse(text, callback);
    } catch (const json::parse_error& e) {
        if (const std::string_view rest = trailing_text(text, e); !rest.empty())
            throw SettingsError("input", "text after the JSON value at byte " +
                                             std::to_string(text.size() - rest.size() + 1) +
                                             ": " + quoted_input(rest));
        throw SettingsError("input", "malformed JSON" + after_key(last_key) + ": " +
                                         parse_error_text(e));
    } catch (const json::exception& e) {
        throw SettingsError("input", "malformed JSON" + after_key(last_key) + ": " +
                                         parse_error_text(e));
    }
    if (!repeated.empty()) throw SettingsError(quoted_key(repeated), "key given more than once");
    if (!document.is_object())
        throw SettingsError("input", "expected one JSON object of design settings; got " +
                                         kind_of(document));
    return document;
}

DesignSettings settings_from_json(const json& document, InputTable fields)
{
    for (const auto& [key, value] : document.items())
        if (!has_key(fields, key))
            throw SettingsError(quoted_key(key),
                                "unknown key; accepted keys are " + input_keys(fields));

    DesignSettings s;
    for (const InputField& field : fields) {
        const auto it = document.find(field.key);
        if (it == document.end()) continue;
        if (const auto* text = std::get_if<ChoiceField>(&field.kind))
            read_text(field, *text, *it, s);
        else if (const auto* optional = std::get_if<OptionalNumberField>(&field.kind))
            read_optional_number(field, *optional, *it, s);
        else
            read_number(field, field.number(), *it, s);
    }
    check_bounds(fields, document, s);
    return s;
}

} // namespace fractonix::cli

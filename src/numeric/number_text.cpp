/*
 * Turns doubles and integers into decimal text. For a finite nonzero double, format_shortest has
 * shortest_digits split the value into sign, digits and exponent, and then fixed_form or
 * exponent_form joins them again. The format_fixed path skips that split and takes its digits
 * straight from std::to_chars, while format_number picks a route by the is_integer flag.
 */
#include "numeric/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace fractonix::numeric {

namespace {

// Shortest round-trip digits and decimal exponent, from std::to_chars (Ryu-based in libstdc++).
struct ShortestDigits {
    bool negative = false;
    std::string digits; // no leading zeros, at least one digit
    int exponent10 = 0;  // value = d.ddd × 10^exponent10
};

// Needs a finite value, since the text of a NaN or infinity holds no 'e' to split at.
ShortestDigits shortest_digits(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::scientific);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    ShortestDigits out;
    if (!text.empty() && text.front() == '-') {
        out.negative = true;
        text.remove_prefix(1);
    }
    const auto e = text.find('e');
    const std::string_view mantissa = text.substr(0, e);
    for (char c : mantissa)
        if (c != '.') out.digits.push_back(c);
    // std::from_chars reads a leading minus but rejects a plus, so the '+' of "1e+16" is stepped
    // over first.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    out.exponent10);
    return out;
}

std::string fixed_form(const ShortestDigits& d)
{
    std::string out = d.negative ? "-" : "";
    // For 0.05 the digits "5" and exponent -2 give point -1, hence one padding zero; for 1500 the
    // digits "15" and point 4 give "15" + "00" + ".0".
    const int point = d.exponent10 + 1; // digits before the decimal point
    const int n = static_cast<int>(d.digits.size());
    if (point <= 0) {
        out += "0." + std::string(static_cast<std::size_t>(-point), '0') + d.digits;
    } else if (point >= n) {
        out += d.digits + std::string(static_cast<std::size_t>(point - n), '0') + ".0";
    } else {
        out += d.digits.substr(0, static_cast<std::size_t>(point)) + "." +
               d.digits.substr(static_cast<std::size_t>(point));
    }
    return out;
}

std::string exponent_form(const ShortestDigits& d)
{
    std::string out = d.negative ? "-" : "";
    out += d.digits.substr(0, 1);
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    const int e = d.exponent10;
    out += e < 0 ? "e-" : "e+";
    const std::string magnitude = std::to_string(std::abs(e));
    // Pads the exponent to two digits, so 1e-5 ends in "e-05".
    if (magnitude.size() < 2) out += "0";
    out += magnitude;
    return out;
}

} // namespace

std::string format_shortest(double value)
{
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // -0.0 compares equal to 0.0, so the sign has to come from signbit.
    if (value == 0.0) return std::signbit(value) ? "-0.0" : "0.0";
    const ShortestDigits d = shortest_digits(value);
    // Fixed notation while the decimal point lies between 1e-4 and 1e16, as repr does.
    if (d.exponent10 >= -4 && d.exponent10 < 16) return fixed_form(d);
    return exponent_form(d);
}

std::string format_integer(long long value) { return std::to_string(value); }

std::string format_fixed(double value, int decimals)
{
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

std::string format_number(const TypedNumber& number)
{
    // The integer was stored as a double, so magnitudes above 2^53 may already have been rounded
    // before llround.
    if (number.is_integer) return format_integer(std::llround(number.value));
    return format_shortest(number.value);
}

} // namespace fractonix::numeric

#include "ui/number_parse.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace fractonix::ui {

std::optional<double> parse_number(const QString& text)
{
    std::string digits = text.trimmed().toStdString();
    if (digits.empty()) return std::nullopt;

    // from_chars takes a minus but not a plus; a plus followed by another sign is junk.
    if (digits.front() == '+') {
        digits.erase(0, 1);
        if (digits.empty() || digits.front() == '+' || digits.front() == '-') return std::nullopt;
    }

    double value = 0.0;
    const char* first = digits.data();
    const char* last = digits.data() + digits.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (end != last) return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        value = std::strtod(digits.c_str(), nullptr); // overflow to ±inf, underflow to 0
    } else if (error != std::errc()) {
        return std::nullopt;
    }
    if (std::isnan(value)) return std::nullopt;
    return value;
}

} // namespace fractonix::ui

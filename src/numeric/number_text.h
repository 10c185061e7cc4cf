#pragma once

#include <string>

namespace fractonix::numeric {

//! Shortest decimal text that reads back as the same double, with at least one digit after
//! the point: 5.0 → "5.0", 0.29 − 0.01 → "0.27999999999999997". Plain fixed notation for
//! magnitudes from 1e-4 up to 1e16, exponent notation outside ("1e-05", "1e+16"), as the
//! conventional round-trip repr writes them; "inf", "-inf" and "nan" for the non-finite.
std::string format_shortest(double value);

//! Plain decimal digits of an integer: 5 → "5".
std::string format_integer(long long value);

//! Fixed-point text with exactly `decimals` digits after the point, correctly rounded from
//! the double: (0.1, 2) → "0.10".
std::string format_fixed(double value, int decimals);

//! A number that remembers whether its supplier gave it as an integer or as a double, because
//! the two are written differently ("5" and "5.0").
struct TypedNumber {
    double value = 0.0;
    bool is_integer = false;

    static TypedNumber integer(long long v) { return {static_cast<double>(v), true}; }
    static TypedNumber real(double v) { return {v, false}; }
};

//! The number-to-text rule: integers without a point, doubles by `format_shortest`.
std::string format_number(const TypedNumber& number);

} // namespace fractonix::numeric

/*
 * Works out how many characters wide each column must be for its cells, and turns such a width
 * into the figure a sheet file stores. Lengths are first gathered per column over all cells, then
 * padded and clamped. The conversion to file units is a separate step that `set_column_widths`
 * applies later.
 */
#include "workbook/column_widths.h"

#include "numeric/number_text.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

namespace fractonix {

namespace {

// Characters of UTF-8 text: every byte except continuation bytes starts one ("°" is one).
std::size_t characters(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::size_t longest_line(std::string_view text)
{
    std::size_t longest = 0;
    // With `<=` an empty text, or the empty line after a final newline, still gets its pass;
    // `start` then becomes size + 1 and ends the loop.
    for (std::size_t start = 0; start <= text.size();) {
        const auto end = std::min(text.find('\n', start), text.size());
        longest = std::max(longest, characters(text.substr(start, end - start)));
        start = end + 1;
    }
    return longest;
}

// What the sheet shows of a value, as the sheet editor writes it.
std::size_t shown_length(const TableCell& value)
{
    if (const auto* text = std::get_if<std::string>(&value)) return longest_line(*text);
    if (const auto* whole = std::get_if<long long>(&value)) return numeric::format_integer(*whole).size();
    return numeric::format_shortest(std::get<double>(value)).size();
}

} // namespace

std::vector<ColumnWidth> column_widths(const std::vector<SheetCell>& cells)
{
    // The map's key order is what puts the result in column order; a column's entry starts at 0
    // when first touched.
    std::map<int, std::size_t> longest;
    for (const SheetCell& cell : cells)
        longest[cell.at.col] = std::max(longest[cell.at.col], shown_length(cell.value));
    std::vector<ColumnWidth> widths;
    widths.reserve(longest.size());
    for (const auto& [col, length] : longest) {
        const double chars = static_cast<double>(length) + 1.0;
        // A longest text of 3 gives 4.0, raised to 8.43; one of 80 gives 81.0, cut to 60.
        widths.push_back({col, std::clamp(chars, default_column_chars, max_column_chars)});
    }
    return widths;
}

double stored_column_width(double chars)
{
    // For 8.43 characters: 59.01 rounds to 59 px, plus 5 is 64 px, 64 / 7 is about 9.1429, and
    // cutting to 1/256 gives 9.140625.
    constexpr double digit_px = 7.0, margin_px = 5.0;
    const double px = std::floor(chars * digit_px + 0.5) + margin_px;
    return std::floor(px / digit_px * 256.0) / 256.0;
}

} // namespace fractonix

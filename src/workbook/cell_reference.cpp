/*
 * Converts between zero-based cell positions and "A1" references, so the row number in a text is
 * one higher than the row index.
 */
#include "workbook/cell_reference.h"

#include <charconv>

namespace fractonix {

std::string column_letters(int col)
{
    std::string letters;
    // No letter stands for zero, hence n - 1 in both places: col 27 starts at n = 28 and gives
    // "B", then n = 1 puts "A" before it, so "AB".
    for (int n = col + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}

std::string cell_reference(CellPosition at)
{
    return column_letters(at.col) + std::to_string(at.row + 1);
}

std::optional<CellPosition> parse_cell_reference(std::string_view ref)
{
    std::size_t i = 0;
    long col = 0;
    // Stopping at four letters keeps `col` small; four already exceed XFD and fail the range
    // check, and a fifth fails the digit test.
    for (; i < ref.size() && i < 4; ++i) {
        char c = ref[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z') break;
        col = col * 26 + (c - 'A' + 1);
    }
    // `from_chars` alone would accept "-5" or "05", so the first character after the letters must
    // be 1 to 9.
    if (i == 0 || i == ref.size() || ref[i] < '1' || ref[i] > '9') return std::nullopt;
    long row = 0;
    const auto [end, ec] = std::from_chars(ref.data() + i, ref.data() + ref.size(), row);
    if (ec != std::errc() || end != ref.data() + ref.size()) return std::nullopt;
    if (col - 1 > max_sheet_col || row - 1 > max_sheet_row) return std::nullopt;
    return CellPosition{static_cast<int>(row - 1), static_cast<int>(col - 1)};
}

} // namespace fractonix

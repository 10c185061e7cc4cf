#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fractonix {

//! A cell position counted from 0: row 0 is the sheet's first row, column 0 is column A.
struct CellPosition {
    int row = 0;
    int col = 0;
    auto operator<=>(const CellPosition&) const = default;
};

//! Largest row and column index a spreadsheet sheet holds (1048576 rows, columns to XFD).
inline constexpr int max_sheet_row = 1048575;
inline constexpr int max_sheet_col = 16383;

//! Column letters: 0 → "A", 25 → "Z", 26 → "AA".
std::string column_letters(int col);
//! "A1" notation: (0, 10) → "K1".
std::string cell_reference(CellPosition at);
//! Reads "K1" (letters, then a row number from 1); nullopt for anything else or out of range.
std::optional<CellPosition> parse_cell_reference(std::string_view ref);

} // namespace fractonix

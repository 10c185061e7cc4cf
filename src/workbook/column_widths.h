#pragma once

#include "workbook/workbook_block.h"

#include <vector>

namespace fractonix {

//! Width of one sheet column [characters of the default font's digit width, as a spreadsheet
//! program shows it in its column-width box].
struct ColumnWidth {
    int col = 0;
    double chars = 0.0;
};

//! A spreadsheet's default column width [characters].
inline constexpr double default_column_chars = 8.43;

//! Widest column we set [characters]: a text cut at the edge reads better than a column
//! wider than half a screen.
inline constexpr double max_column_chars = 60.0;

//! Widths that let every cell of `cells` read without widening a column by hand: per column
//! the longest text as the sheet shows it (a number in its shortest round-trip form, the
//! longest line of a text) and one character of room for letters wider than digits, never
//! below the default width nor above `max_column_chars`. Columns without a cell get no
//! width. In column order.
std::vector<ColumnWidth> column_widths(const std::vector<SheetCell>& cells);

//! The `width` attribute a file stores for a column shown `chars` wide: the pixel width of
//! that many 7 px digits of the default 11 pt font plus 5 px of cell margin, in digits,
//! truncated to 1/256 — as libxlsxwriter stores it, so both writers give a column the same
//! width.
double stored_column_width(double chars);

} // namespace fractonix

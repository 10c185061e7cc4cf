#pragma once

#include "workbook/cell_reference.h"
#include "workbook/labelled_table.h"

#include <array>
#include <vector>

namespace fractonix {

//! One value at one position of the sheet.
struct SheetCell {
    CellPosition at;
    TableCell value;
};

//! Columns each run's block takes: the tray table's 5, the one-column tables' 1, and 4.
inline constexpr int columns_per_run = 5 + 1 + 4;

//! Longest text a spreadsheet cell holds [bytes of UTF-8, which never undercounts characters].
inline constexpr std::size_t max_cell_text = 32767;

//! A table placed with its top-left (empty) corner at `at`.
struct TablePlacement {
    const ResultTable* table;
    CellPosition at;
};

//! The seven tables of run k = runcounter + 1 in writing order (tray table, "Run Info",
//! "Column Settings", "Enriching Section", "Stripping Section", "Feed Information",
//! "Column Design"). The block starts at column 10 · runcounter; the left group stacks under
//! the tray table, the right group starts one column after it on rows fixed by the sizes of
//! the tables above it.
std::array<TablePlacement, 7> run_block_layout(const ResultTables& tables, int runcounter);

//! A table at `at`: titles on row at.row from column at.col + 1, each row's label in column
//! at.col and its cells beside it. Throws WorkbookWriteError for a ragged table, a text too
//! long for a cell or a position beyond the sheet.
std::vector<SheetCell> table_cells(const ResultTable& table, CellPosition at);

//! Every cell of run k's seven tables, in writing order.
std::vector<SheetCell> run_block_cells(const ResultTables& tables, int runcounter);

//! Label of the rows that hold a run's review sentences.
inline constexpr const char* review_label = "Review";

//! The conditions and the review of run k, two rows below the lowest row its tables use: each
//! condition's label and text side by side, then "Review" in the block's first column with one
//! sentence per row under it. Nothing when both are empty.
std::vector<SheetCell> review_cells(const ResultTables& tables, int runcounter);

//! The extra table of run k (`cost_data`) with its top-left corner in the block's first column,
//! two rows below the review, or below the tables when there is none. Nothing when it has no
//! rows.
std::vector<SheetCell> cost_cells(const ResultTables& tables, int runcounter);

} // namespace fractonix

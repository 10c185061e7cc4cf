#pragma once

#include "workbook/column_widths.h"
#include "workbook/workbook_block.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fractonix {

//! The sheet part `sheet_xml` with `cells` written into it and the columns of `widths` given
//! their width (see set_column_widths): rows and cells stay in sheet order, a cell already at
//! a position gets the new value and keeps its style, everything else is left as it was.
//! Texts go in as inline strings. Throws WorkbookReadError when the part is not a readable
//! sheet.
std::string sheet_with_cells(const std::string& sheet_xml, const std::vector<SheetCell>& cells,
                             const std::vector<ColumnWidth>& widths);

//! Writes `cells` and `widths` into the sheet `sheet_name` of the existing workbook `file`,
//! keeping every other part byte for byte; the save replaces the file only once the new one is complete.
//! Throws WorkbookReadError (file unreadable, no such sheet), WorkbookWriteError or
//! WorkbookSaveError.
void append_cells(const std::filesystem::path& file, std::string_view sheet_name,
                  const std::vector<SheetCell>& cells, const std::vector<ColumnWidth>& widths);

} // namespace fractonix

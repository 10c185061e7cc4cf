#pragma once

#include "workbook/column_widths.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace fractonix {

//! Writes a new workbook holding one empty sheet named `sheet_name`, its columns set to
//! `widths`, to `file` (replacing a file of that name). Throws WorkbookSaveError, with the
//! OS error when there is one.
void create_empty_workbook(const std::filesystem::path& file, std::string_view sheet_name,
                           const std::vector<ColumnWidth>& widths);

} // namespace fractonix

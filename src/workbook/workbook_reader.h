#pragma once

#include "workbook/cell_reference.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fractonix {

//! A cell's value as read back: numbers (booleans as 1 and 0) or texts (shared, inline or
//! formula texts, and error values such as "#N/A").
using SheetValue = std::variant<double, std::string>;

//! The non-empty cells of one sheet.
struct SheetContents {
    std::map<CellPosition, SheetValue> cells;

    const SheetValue* find(std::string_view ref) const;
    std::optional<double> number(std::string_view ref) const;
    std::optional<std::string> text(std::string_view ref) const;
};

//! Reads every value of a sheet. Throws WorkbookReadError when the file is not a readable
//! workbook or has no such sheet.
SheetContents read_sheet(const std::filesystem::path& workbook, std::string_view sheet_name);

//! Sheet names in workbook order. Throws WorkbookReadError like read_sheet.
std::vector<std::string> read_sheet_names(const std::filesystem::path& workbook);

} // namespace fractonix

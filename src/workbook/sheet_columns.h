#pragma once

#include "workbook/column_widths.h"

#include <pugixml.hpp>

#include <vector>

namespace fractonix {

//! Gives the columns of `widths` their width in the worksheet element's `<cols>`, creating it
//! right before `<sheetData>` where the schema wants it. A column whose width was set by hand
//! (customWidth) keeps it; a range of columns that only carries defaults or a style is split
//! around the column, keeping its attributes on either side. The entries stay sorted and
//! disjoint. Throws WorkbookReadError for overlapping or broken ranges.
void set_column_widths(pugi::xml_node worksheet, const std::vector<ColumnWidth>& widths);

} // namespace fractonix

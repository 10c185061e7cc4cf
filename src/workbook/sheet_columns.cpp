/*
 * Writes column widths into a worksheet's `<cols>` element. For each width the current entries are
 * read and checked, then the column gets an entry of its own: a new one, or one split out of a
 * wider range. New entries are appended wherever they fall, so a final pass puts them all in
 * column order.
 */
#include "workbook/sheet_columns.h"

#include "numeric/number_text.h"
#include "workbook/cell_reference.h"
#include "workbook/workbook_errors.h"
#include "workbook/xlsx_xml.h"

#include <algorithm>
#include <string_view>

namespace fractonix {

using xlsx_xml::child_named;
using xlsx_xml::local_name;
using xlsx_xml::same_prefix;

namespace {

// One `<col>` entry: columns min to max, counted from 1 as the file does.
struct ColumnRange {
    // Both ends belong to the range, and `node` is a handle into the document, so changes through
    // it change the sheet.
    int min = 0;
    int max = 0;
    pugi::xml_node node;
};

// Returns the entries sorted by first column, whatever their order in the file. A missing min or
// max reads as 0 and is refused with the other bad ranges.
std::vector<ColumnRange> read_ranges(pugi::xml_node cols)
{
    std::vector<ColumnRange> ranges;
    for (auto col : cols.children()) {
        if (col.type() != pugi::node_element || local_name(col) != "col") continue;
        const ColumnRange range{col.attribute("min").as_int(), col.attribute("max").as_int(), col};
        if (range.min < 1 || range.max < range.min || range.max > max_sheet_col + 1)
            throw WorkbookReadError("sheet has a bad column range");
        ranges.push_back(range);
    }
    std::sort(ranges.begin(), ranges.end(), [](auto& a, auto& b) { return a.min < b.min; });
    // Once sorted, comparing neighbours finds any overlap. Disjoint ranges mean that at most one
    // entry covers a column, which the search in `set_column_widths` relies on.
    for (std::size_t i = 1; i < ranges.size(); ++i)
        if (ranges[i].min <= ranges[i - 1].max)
            throw WorkbookReadError("sheet has overlapping column ranges");
    return ranges;
}

bool set_by_hand(pugi::xml_node col)
{
    const std::string_view custom = col.attribute("customWidth").value();
    return custom == "1" || custom == "true";
}

void set_attribute(pugi::xml_node node, const char* name, const std::string& value)
{
    auto attribute = node.attribute(name);
    if (!attribute) attribute = node.append_attribute(name);
    attribute.set_value(value.c_str());
}

void set_range(pugi::xml_node node, int min, int max)
{
    set_attribute(node, "min", numeric::format_integer(min));
    set_attribute(node, "max", numeric::format_integer(max));
}

// Narrows `range` to column n alone; the columns on either side keep a copy of its entry.
pugi::xml_node isolate(pugi::xml_node cols, const ColumnRange& range, int n)
{
    // Splitting 1 to 5 around n = 3 leaves 1 to 2, 3 and 4 to 5. The copies are made before the
    // caller sets a width, so the neighbours do not pick it up.
    if (range.min < n) set_range(cols.insert_copy_before(range.node, range.node), range.min, n - 1);
    if (range.max > n) set_range(cols.insert_copy_after(range.node, range.node), n + 1, range.max);
    set_range(range.node, n, n);
    return range.node;
}

pugi::xml_node cols_element(pugi::xml_node worksheet)
{
    // A new element needs `sheetData` as its anchor; `sheet_with_cells` has checked that it exists
    // before it calls in here.
    if (auto cols = child_named(worksheet, "cols")) return cols;
    const auto sheet_data = child_named(worksheet, "sheetData");
    return worksheet.insert_child_before(same_prefix(worksheet, "cols").c_str(), sheet_data);
}

void sort_by_column(pugi::xml_node cols)
{
    auto ranges = read_ranges(cols);
    // Each node moves to the end in turn, so after the loop the entries stand in ascending order.
    // `read_ranges` also checks the finished set once more.
    for (const auto& range : ranges) cols.append_move(range.node);
}

} // namespace

void set_column_widths(pugi::xml_node worksheet, const std::vector<ColumnWidth>& widths)
{
    // Returning early avoids creating a `<cols>` element with no entries.
    if (widths.empty()) return;
    auto cols = cols_element(worksheet);
    const std::string col_name = same_prefix(cols, "col");
    for (const ColumnWidth& width : widths) {
        const int n = width.col + 1;
        // Read again for every width, because the pass before may have split a range or appended
        // an entry.
        const auto ranges = read_ranges(cols);
        const auto it = std::find_if(ranges.begin(), ranges.end(),
                                     [n](const ColumnRange& r) { return r.min <= n && n <= r.max; });
        pugi::xml_node col;
        if (it == ranges.end()) {
            col = cols.append_child(col_name.c_str());
            set_range(col, n, n);
        } else if (set_by_hand(it->node)) {
            // This also holds for widths written here earlier, since they carry `customWidth` too:
            // the first width a column gets stays, even when a later call asks for more.
            continue;
        } else {
            col = isolate(cols, *it, n);
        }
        set_attribute(col, "width", numeric::format_shortest(stored_column_width(width.chars)));
        set_attribute(col, "customWidth", "1");
    }
    sort_by_column(cols);
}

} // namespace fractonix

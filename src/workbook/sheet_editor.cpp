/*
 * Edits the XML of one sheet in memory and saves it back into its workbook. The existing rows and
 * cells are indexed first; each new cell then finds its place through that index, which is kept up
 * to date as nodes are added. The used range and the column widths follow once all cells are in.
 * `append_cells` wraps this for a file: it reads the sheet part, edits it and commits the package
 * only when the edit has succeeded.
 */
#include "workbook/sheet_editor.h"

#include "numeric/number_text.h"
#include "workbook/cell_text.h"
#include "workbook/sheet_columns.h"
#include "workbook/workbook_errors.h"
#include "workbook/xlsx_package.h"
#include "workbook/xlsx_xml.h"

#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>

namespace fractonix {

using xlsx_xml::child_named;
using xlsx_xml::local_name;
using xlsx_xml::same_prefix;

namespace {

// The rows of sheetData by index, and each row's cells by column, so that new nodes can be
// put in sheet order. Rows and cells without an "r" attribute get one (their position
// follows from their predecessor), because new nodes between them would shift them.
struct SheetIndex {
    // Keys are zero-based, while the "r" attributes in the file count from 1. The values are
    // handles into the parsed document, so the index is valid only while that document lives.
    std::map<int, pugi::xml_node> rows;
    std::map<int, std::map<int, pugi::xml_node>> cells;
};

// Fills the index and adds missing "r" attributes to the document on the way. Repeated positions
// are refused, because a map could keep only one of the two nodes.
SheetIndex index_sheet(pugi::xml_node sheet_data)
{
    SheetIndex index;
    int row = -1;
    for (auto r : sheet_data.children()) {
        if (local_name(r) != "row") continue;
        // A row without a number follows the one before it: after r="5" (index 4) comes index 5,
        // written as r="6". Starting `row` at -1 makes an unnumbered first row index 0.
        row = r.attribute("r") ? r.attribute("r").as_int() - 1 : row + 1;
        if (row < 0 || row > max_sheet_row || index.rows.count(row))
            throw WorkbookReadError("sheet has a bad or repeated row number");
        if (!r.attribute("r")) r.append_attribute("r") = row + 1;
        index.rows[row] = r;
        int col = -1;
        // The entry is made even for a row without cells, so such rows are present in `cells` too.
        auto& cells = index.cells[row];
        for (auto c : r.children()) {
            if (local_name(c) != "c") continue;
            // This is the position a cell without "r" takes, one right of its predecessor; a
            // reference in the file replaces it.
            std::optional<CellPosition> at = CellPosition{row, col + 1};
            if (c.attribute("r")) at = parse_cell_reference(c.attribute("r").value());
            else c.append_attribute("r") = cell_reference(*at).c_str();
            // An unreadable reference, one that names another row, and a column seen before in
            // this row all end here.
            if (!at || at->row != row || cells.count(at->col))
                throw WorkbookReadError("sheet has a bad cell reference in row " +
                                        std::to_string(row + 1));
            col = at->col;
            cells[col] = c;
        }
    }
    return index;
}

// Adds a node for `key` in front of the sibling with the next higher key, or at the end when there
// is none: with rows 0 and 4, row 2 goes before row 4. The key must not be present yet, so callers
// look it up first. Recording the node lets later cells find it.
pugi::xml_node insert_in_order(pugi::xml_node parent, std::map<int, pugi::xml_node>& siblings,
                               int key, const std::string& name)
{
    const auto next = siblings.upper_bound(key);
    pugi::xml_node node = next == siblings.end() ? parent.append_child(name.c_str())
                                                 : parent.insert_child_before(name.c_str(), next->second);
    siblings[key] = node;
    return node;
}

std::string number_text(double value) { return numeric::format_shortest(value); }

// Expects a cell without children or a "t" attribute, as `set_value` leaves it, because it appends
// both. An inline string keeps the text in this part, so the shared string table need not change.
void set_text(pugi::xml_node c, const std::string& text)
{
    c.append_attribute("t") = "inlineStr";
    auto t = c.append_child(same_prefix(c, "is").c_str()).append_child(same_prefix(c, "t").c_str());
    const std::string encoded = encode_cell_text(text);
    // Without `xml:space` a reader may drop blanks at the ends. The casts matter because `isspace`
    // is undefined for negative char values, which UTF-8 bytes can be.
    if (!encoded.empty() && (std::isspace(static_cast<unsigned char>(encoded.front())) ||
                             std::isspace(static_cast<unsigned char>(encoded.back())) ||
                             encoded.find_first_of("\t\n") != std::string::npos))
        t.append_attribute("xml:space") = "preserve";
    t.text().set(encoded.c_str());
}

void set_value(pugi::xml_node c, const TableCell& value)
{
    // A new value replaces the old one whatever it was (formula, shared string); the cell's
    // style attribute stays.
    while (c.first_child()) c.remove_child(c.first_child());
    // A leftover type would change the meaning of the new value: with t="s" a number would be read
    // as an index into the shared strings.
    c.remove_attribute("t");
    if (const auto* text = std::get_if<std::string>(&value)) return set_text(c, *text);
    // For a whole number or a text the 0.0 only fills the variable; it is not written.
    const double number = std::holds_alternative<double>(value) ? std::get<double>(value) : 0.0;
    if (std::holds_alternative<double>(value) && !std::isfinite(number))
        return set_text(c, number_text(number)); // a spreadsheet number cannot hold nan or inf
    const std::string digits = std::holds_alternative<long long>(value)
                                   ? numeric::format_integer(std::get<long long>(value))
                                   : number_text(number);
    c.append_child(same_prefix(c, "v").c_str()).text().set(digits.c_str());
}

// Sets the used range from the index, which by now holds the old and the new cells. A sheet
// without any cell keeps the dimension it had.
void update_dimension(pugi::xml_node worksheet, const SheetIndex& index)
{
    // The corners start swapped, so the first cell sets both. Cells at (0, 0) and (4, 10) give
    // "A1:K5"; a single cell gives just "A1".
    CellPosition first{max_sheet_row, max_sheet_col}, last{0, 0};
    bool any = false;
    for (const auto& [row, cells] : index.cells)
        for (const auto& [col, node] : cells) {
            first = {std::min(first.row, row), std::min(first.col, col)};
            last = {std::max(last.row, row), std::max(last.col, col)};
            any = true;
        }
    if (!any) return;
    const std::string ref = first == last ? cell_reference(first)
                                          : cell_reference(first) + ":" + cell_reference(last);
    auto dimension = child_named(worksheet, "dimension");
    if (!dimension) {
        // The schema puts the dimension right after the optional sheet properties.
        const auto properties = child_named(worksheet, "sheetPr");
        const std::string name = same_prefix(worksheet, "dimension");
        dimension = properties ? worksheet.insert_child_after(name.c_str(), properties)
                               : worksheet.prepend_child(name.c_str());
    }
    if (!dimension.attribute("ref")) dimension.append_attribute("ref");
    dimension.attribute("ref").set_value(ref.c_str());
}

} // namespace

std::string sheet_with_cells(const std::string& sheet_xml, const std::vector<SheetCell>& cells,
                             const std::vector<ColumnWidth>& widths)
{
    pugi::xml_document doc;
    if (!xlsx_xml::load_part(doc, sheet_xml)) throw WorkbookReadError("sheet part is not XML");
    const auto worksheet = child_named(doc, "worksheet");
    const auto sheet_data = child_named(worksheet, "sheetData");
    if (!sheet_data) throw WorkbookReadError("sheet part has no cell data");

    // The index has to exist before any insertion: it numbers the unnumbered nodes, whose
    // positions would otherwise shift when a new node lands before them.
    SheetIndex index = index_sheet(sheet_data);
    const std::string row_name = same_prefix(sheet_data, "row");
    for (const auto& cell : cells) {
        // `find` comes first because `operator[]` on a missing row would store an empty handle.
        auto row = index.rows.find(cell.at.row) != index.rows.end()
                       ? index.rows[cell.at.row]
                       : insert_in_order(sheet_data, index.rows, cell.at.row, row_name);
        // Rows from the file were numbered by `index_sheet`, so this applies to rows just
        // inserted.
        if (!row.attribute("r")) row.append_attribute("r") = cell.at.row + 1;
        row.remove_attribute("spans"); // a layout hint that the new cells may invalidate
        // For a new row this creates the empty column map that `insert_in_order` then fills.
        auto& row_cells = index.cells[cell.at.row];
        auto it = row_cells.find(cell.at.col);
        pugi::xml_node c = it != row_cells.end()
                               ? it->second
                               : insert_in_order(row, row_cells, cell.at.col, same_prefix(row, "c"));
        if (!c.attribute("r")) c.append_attribute("r") = cell_reference(cell.at).c_str();
        // When `cells` names a position twice, the second finds the node of the first and replaces
        // its value.
        set_value(c, cell.value);
    }
    // Must come after the loop, so that the range covers the cells just added.
    update_dimension(worksheet, index);
    set_column_widths(worksheet, widths);

    std::ostringstream out;
    // Raw format adds no indentation or line breaks, and pugixml does not add an XML declaration
    // of its own.
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

void append_cells(const std::filesystem::path& file, std::string_view sheet_name,
                  const std::vector<SheetCell>& cells, const std::vector<ColumnWidth>& widths)
{
    XlsxPackage package(file, XlsxPackage::Mode::editable);
    const auto parts = package.locate_sheet(sheet_name);
    std::string edited;
    // Only read errors are caught, to add the sheet and file names that `sheet_with_cells` does
    // not know. The throw comes before `replace_part`, so a sheet that cannot be edited never
    // reaches the commit.
    try {
        edited = sheet_with_cells(package.read_part(parts.sheet), cells, widths);
    } catch (const WorkbookReadError& e) {
        throw WorkbookReadError("sheet \"" + std::string(sheet_name) + "\" of " + file.string() +
                                ": " + e.what());
    }
    package.replace_part(parts.sheet, std::move(edited));
    package.commit();
}

} // namespace fractonix

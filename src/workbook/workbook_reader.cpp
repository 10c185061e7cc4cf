/*
 * Reads one sheet of an xlsx workbook into a map from cell position to number or text. read_sheet
 * has XlsxPackage find the sheet's part and loads the shared strings before it walks the rows,
 * since a cell of type "s" holds only an index into them. Cells without a value are left out of
 * the map, so a lookup gives the same answer for an empty cell and for one the sheet doesn't list.
 * Damaged XML, a bad cell reference or an unreadable number ends the whole read with
 * WorkbookReadError.
 */
#include "workbook/workbook_reader.h"

#include "workbook/cell_text.h"
#include "workbook/workbook_errors.h"
#include "workbook/xlsx_package.h"
#include "workbook/xlsx_xml.h"

#include <charconv>

namespace fractonix {

using xlsx_xml::child_named;
using xlsx_xml::local_name;

namespace {

// Text of a string item: a plain <t>, or the <t> of every rich-text run (phonetic hints
// are not part of the value).
std::string item_text(const pugi::xml_node& item)
{
    std::string text;
    for (auto child : item.children()) {
        if (local_name(child) == "t") text += child.text().get();
        if (local_name(child) == "r") text += child_named(child, "t").text().get();
    }
    return decode_cell_text(text);
}

// Cells address these strings by position, so an empty si element is pushed too: dropping it would
// shift every later index. An empty part name stands for a workbook without shared strings and
// gives an empty list.
std::vector<std::string> shared_strings(const XlsxPackage& package, const std::string& part)
{
    std::vector<std::string> strings;
    if (part.empty()) return strings;
    pugi::xml_document doc;
    if (!xlsx_xml::load_part(doc, package.read_part(part)))
        throw WorkbookReadError("shared strings of " + package.file().string() + " are damaged");
    for (auto si : child_named(doc, "sst").children())
        if (local_name(si) == "si") strings.push_back(item_text(si));
    return strings;
}

double parse_number(std::string_view text, const std::string& ref)
{
    double value = 0;
    // from_chars ignores the locale, so "1.5" reads the same where the decimal separator is a
    // comma. The whole text must be consumed: "12abc" stops after two characters and throws, as
    // does an empty text.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        throw WorkbookReadError("cell " + ref + " holds \"" + std::string(text) +
                                "\", which is not a number");
    return value;
}

std::optional<SheetValue> cell_value(const pugi::xml_node& c, const std::vector<std::string>& sst,
                                     const std::string& ref)
{
    const std::string_view type = c.attribute("t").value();
    if (type == "inlineStr") {
        const auto is = child_named(c, "is");
        if (!is) return std::nullopt;
        return item_text(is);
    }
    const auto v = child_named(c, "v");
    // A cell can be listed just for its style; without a v element it has no value and read_sheet
    // skips it.
    if (!v) return std::nullopt;
    const std::string_view text = v.text().get();
    if (type == "s") {
        const double index = parse_number(text, ref);
        // With three shared strings, index 2 is the last one accepted and 3 throws.
        if (index < 0 || index >= static_cast<double>(sst.size()))
            throw WorkbookReadError("cell " + ref + " refers to a missing shared string");
        return sst[static_cast<std::size_t>(index)];
    }
    if (type == "str" || type == "e") return decode_cell_text(text);
    return parse_number(text, ref); // "n", "b" and no type
}

} // namespace

const SheetValue* SheetContents::find(std::string_view ref) const
{
    const auto at = parse_cell_reference(ref);
    if (!at) return nullptr;
    // The pointer leads into the map itself, so it lasts only as long as that entry does.
    const auto it = cells.find(*at);
    return it == cells.end() ? nullptr : &it->second;
}

std::optional<double> SheetContents::number(std::string_view ref) const
{
    const auto* value = find(ref);
    // Nothing is converted: a cell holding the text "12" gives no number here.
    if (!value || !std::holds_alternative<double>(*value)) return std::nullopt;
    return std::get<double>(*value);
}

std::optional<std::string> SheetContents::text(std::string_view ref) const
{
    const auto* value = find(ref);
    if (!value || !std::holds_alternative<std::string>(*value)) return std::nullopt;
    return std::get<std::string>(*value);
}

SheetContents read_sheet(const std::filesystem::path& workbook, std::string_view sheet_name)
{
    const XlsxPackage package(workbook, XlsxPackage::Mode::read_only);
    const auto parts = package.locate_sheet(sheet_name);
    const auto sst = shared_strings(package, parts.shared_strings);
    pugi::xml_document doc;
    if (!xlsx_xml::load_part(doc, package.read_part(parts.sheet)))
        throw WorkbookReadError("sheet \"" + std::string(sheet_name) + "\" of " +
                                workbook.string() + " is damaged");
    SheetContents out;
    int row = -1;
    for (auto r : child_named(child_named(doc, "worksheet"), "sheetData").children()) {
        if (local_name(r) != "row") continue;
        // The r attribute counts from 1 and is optional: r="3" gives row 2, and a following row
        // without the attribute gives 3.
        row = r.attribute("r") ? r.attribute("r").as_int() - 1 : row + 1;
        int col = -1;
        for (auto c : r.children()) {
            if (local_name(c) != "c") continue;
            // A cell without a reference sits one column to the right of the cell before it, or in
            // column 0 when it is the row's first. That is why col is updated even for cells that
            // turn out to hold no value.
            const auto at = c.attribute("r") ? parse_cell_reference(c.attribute("r").value())
                                             : std::optional<CellPosition>({row, col + 1});
            if (!at) throw WorkbookReadError(std::string("bad cell reference \"") +
                                             c.attribute("r").value() + "\" in " + workbook.string());
            col = at->col;
            if (auto value = cell_value(c, sst, cell_reference(*at)))
                out.cells[*at] = std::move(*value);
        }
    }
    return out;
}

std::vector<std::string> read_sheet_names(const std::filesystem::path& workbook)
{
    return XlsxPackage(workbook, XlsxPackage::Mode::read_only).sheet_names();
}

} // namespace fractonix

/*
 * Turns the result tables of one run into a flat list of positioned cells. The layout places seven
 * tables in two stacks side by side, and each run starts a fixed number of columns further right.
 * Conditions, review and costs go below these tables, and their rows are worked out from the same
 * layout. `review_cells` and `cost_cells` each compute the rows of the review part, so a change to
 * its spacing has to be made in both.
 */
#include "workbook/workbook_block.h"

#include "workbook/workbook_errors.h"

#include <algorithm>

namespace fractonix {

namespace {

int rows_of(const ResultTable& t) { return static_cast<int>(t.rows()); }
int columns_of(const ResultTable& t) { return static_cast<int>(t.columns()); }

// Refuses a table that leaves the sheet or whose cells do not match its labels and titles.
// `table_cells` indexes by those counts, so this has to run before it.
void check_fits(const ResultTable& table, CellPosition at)
{
    // The title row and the label column take `at` itself, so the last row is at.row + rows,
    // without a - 1, and the last column likewise.
    const CellPosition last{at.row + rows_of(table), at.col + columns_of(table)};
    if (at.row < 0 || at.col < 0 || last.row > max_sheet_row || last.col > max_sheet_col)
        throw WorkbookWriteError("table \"" +
                                 (table.column_titles.empty() ? "" : table.column_titles[0]) +
                                 "\" does not fit on the sheet at " + cell_reference(at));
    if (table.cells.size() != table.rows())
        throw WorkbookWriteError("table with " + std::to_string(table.rows()) + " row labels has " +
                                 std::to_string(table.cells.size()) + " rows of cells");
    for (std::size_t i = 0; i < table.cells.size(); ++i)
        if (table.cells[i].size() != table.columns())
            throw WorkbookWriteError("row \"" + table.row_labels[i] + "\" has " +
                                     std::to_string(table.cells[i].size()) + " cells for " +
                                     std::to_string(table.columns()) + " columns");
}

// Every cell of this file goes through here, so the text limit is checked in one place and the
// error can name the cell.
void add(std::vector<SheetCell>& out, CellPosition at, TableCell value)
{
    if (const auto* text = std::get_if<std::string>(&value); text && text->size() > max_cell_text)
        throw WorkbookWriteError("text for cell " + cell_reference(at) + " is longer than " +
                                 std::to_string(max_cell_text) + " characters");
    out.push_back({at, std::move(value)});
}

} // namespace

// The placements point into `t`, so `t` must outlive the returned array.
std::array<TablePlacement, 7> run_block_layout(const ResultTables& t, int runcounter)
{
    const int S = columns_per_run * runcounter;
    // Labels take column S and the cells the columns after it, so the right stack starts directly
    // beside the tray table: with 10 columns that is S + 11.
    const int right = S + columns_of(t.Data) + 1;
    const int enrich_rows = rows_of(t.enrich_data), strip_rows = rows_of(t.strip_data);
    const int feed_rows = rows_of(t.feed_info_data);
    // A table fills one row more than it has labels, and one blank row follows. With 10 rows in
    // `Data` and 5 in `simulation_data`, the first takes rows 0 to 10, the second 12 to 17, and
    // `setting_data` starts at 4 + 15 = 19.
    return {{
        {&t.Data, {0, S}},
        {&t.simulation_data, {rows_of(t.Data) + 2, S}},
        {&t.setting_data, {rows_of(t.Data) + rows_of(t.simulation_data) + 4, S}},
        {&t.enrich_data, {0, right}},
        {&t.strip_data, {enrich_rows + 2, right}},
        {&t.feed_info_data, {enrich_rows + strip_rows + 4, right}},
        {&t.column_design_data, {enrich_rows + strip_rows + feed_rows + 6, right}},
    }};
}

// Titles start one column right of `at` and labels one row below it. The corner cell itself is not
// emitted, so whatever the sheet holds there stays.
std::vector<SheetCell> table_cells(const ResultTable& table, CellPosition at)
{
    check_fits(table, at);
    std::vector<SheetCell> out;
    out.reserve((table.rows() + 1) * (table.columns() + 1));
    for (int j = 0; j < columns_of(table); ++j)
        add(out, {at.row, at.col + 1 + j}, table.column_titles[static_cast<std::size_t>(j)]);
    for (int i = 0; i < rows_of(table); ++i) {
        const auto row = static_cast<std::size_t>(i);
        add(out, {at.row + 1 + i, at.col}, table.row_labels[row]);
        for (int j = 0; j < columns_of(table); ++j)
            add(out, {at.row + 1 + i, at.col + 1 + j}, table.cells[row][static_cast<std::size_t>(j)]);
    }
    return out;
}

namespace {

// The row below the block's tables.
int lowest_block_row(const ResultTables& tables, int runcounter)
{
    // at.row + rows is the index of a table's last used row, since the title row takes at.row.
    // Adding 2 to the result therefore leaves one blank row.
    int lowest = 0;
    for (const auto& [table, at] : run_block_layout(tables, runcounter))
        lowest = std::max(lowest, at.row + rows_of(*table));
    return lowest;
}

} // namespace

std::vector<SheetCell> review_cells(const ResultTables& tables, int runcounter)
{
    std::vector<SheetCell> out;
    // Nothing to write means no cells, not even the "Review" label.
    if (tables.review.empty() && tables.conditions.empty()) return out;
    const int lowest = lowest_block_row(tables, runcounter);
    const int S = columns_per_run * runcounter;
    int label_row = lowest + 2;
    const int conditions = static_cast<int>(tables.conditions.size());
    const int reviews = static_cast<int>(tables.review.size());
    const int gap = conditions > 0 && reviews > 0 ? 1 : 0;
    // With `lowest` 20, two conditions and three sentences: conditions in 22 and 23, blank 24,
    // label 25, sentences 26 to 28, and 22 + 2 + 1 + 3 = 28. Without sentences there is no label,
    // and the -1 gives 23.
    const int last_row = label_row + conditions + gap + (reviews > 0 ? reviews : -1);
    // Checked before the first cell is added, because `add` looks only at the length of a text and
    // not at its row.
    if (last_row > max_sheet_row)
        throw WorkbookWriteError("the review does not fit on the sheet below row " +
                                 std::to_string(lowest + 1));
    for (const auto& [label, text] : tables.conditions) {
        add(out, {label_row, S}, label);
        add(out, {label_row, S + 1}, text);
        ++label_row;
    }
    if (reviews == 0) return out;
    label_row += gap; // a blank row between the conditions and the review
    add(out, {label_row, S}, std::string(review_label));
    for (std::size_t i = 0; i < tables.review.size(); ++i)
        add(out, {label_row + 1 + static_cast<int>(i), S}, tables.review[i]);
    return out;
}

std::vector<SheetCell> cost_cells(const ResultTables& tables, int runcounter)
{
    if (tables.cost_data.rows() == 0) return {};
    int lowest = lowest_block_row(tables, runcounter);
    // The conditions and the review start two rows below the tables: the conditions one row
    // each, a blank row between them, then the review's label and one row per sentence.
    const int conditions = static_cast<int>(tables.conditions.size());
    const int reviews = static_cast<int>(tables.review.size());
    // Moves `lowest` to the last row `review_cells` fills. For 20 with two conditions and three
    // sentences it adds 2 + 2 + 1 + 4 - 1 = 8, giving 28, so the costs start at row 30. With
    // neither, they start at 22.
    if (conditions + reviews > 0)
        lowest += 2 + conditions + (conditions > 0 && reviews > 0 ? 1 : 0) +
                  (reviews > 0 ? reviews + 1 : 0) - 1;
    return table_cells(tables.cost_data, {lowest + 2, columns_per_run * runcounter});
}

// Covers the seven tables only; conditions, review and costs come from `review_cells` and
// `cost_cells`. A table that does not fit throws, so no partial list is returned.
std::vector<SheetCell> run_block_cells(const ResultTables& tables, int runcounter)
{
    if (runcounter < 0) throw WorkbookWriteError("negative run counter");
    std::vector<SheetCell> out;
    for (const auto& [table, at] : run_block_layout(tables, runcounter)) {
        auto cells = table_cells(*table, at);
        // Moved rather than copied, since the cells may hold long strings and `cells` is dropped
        // right after.
        out.insert(out.end(), std::make_move_iterator(cells.begin()),
                   std::make_move_iterator(cells.end()));
    }
    return out;
}

} // namespace fractonix

#include "workbook/workbook_saving.h"

#include "workbook/column_widths.h"
#include "workbook/file_replacing.h"
#include "workbook/sheet_editor.h"
#include "workbook/workbook_block.h"
#include "workbook/workbook_creator.h"
#include "workbook/workbook_errors.h"

#include <iterator>
#include <unistd.h>

namespace fractonix {

namespace fs = std::filesystem;

namespace {

// Writes the new workbook with its block to `temporary`. A refusal by the system names the
// workbook the user knows, not our temporary name, and the system's reason.
void write_new_workbook(const fs::path& temporary, const fs::path& file,
                        const std::vector<SheetCell>& cells, const std::vector<ColumnWidth>& widths)
{
    try {
        create_empty_workbook(temporary, result_sheet_name, widths);
        try {
            append_cells(temporary, result_sheet_name, cells, widths);
        } catch (const WorkbookReadError& e) {
            throw WorkbookWriteError(e.what()); // our own new file: not the user's doing
        }
    } catch (const WorkbookSaveError& e) {
        if (!e.os_error) throw;
        throw WorkbookSaveError("cannot save workbook " + file.string() + ": " + e.os_error.message(),
                                e.os_error);
    }
}

// The block goes into a fresh workbook built beside the target; the target is replaced
// only by the final rename, so a failure anywhere leaves it as it was.
void create_with_block(const fs::path& file, const std::vector<SheetCell>& cells,
                       const std::vector<ColumnWidth>& widths)
{
    const fs::path temporary = sibling_temporary(file);
    try {
        write_new_workbook(temporary, file, cells, widths);
        std::error_code ec;
        fs::rename(temporary, file, ec);
        if (ec)
            throw WorkbookSaveError("cannot replace " + file.string() + ": " + ec.message(), ec);
    } catch (...) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw;
    }
}

} // namespace

bool user_may_write(const fs::path& file) { return ::access(file.c_str(), W_OK) == 0; }

WorkbookOutcome save_run_workbook(const fs::path& file, const ResultTables& tables, int runcounter,
                                  MayWrite may_write)
{
    WorkbookOutcome out;
    try {
        auto cells = run_block_cells(tables, runcounter);
        // A review sentence is far wider than any column; it may run on over the empty cells
        // to its right rather than widen the block's first column.
        const auto widths = column_widths(cells);
        auto review = review_cells(tables, runcounter);
        cells.insert(cells.end(), std::make_move_iterator(review.begin()),
                     std::make_move_iterator(review.end()));
        std::error_code ec;
        const auto status = fs::status(file, ec);
        // A folder in the file's place is no workbook either: creating one then fails at the
        // save, as any refused save does.
        out.missing = runcounter != 0 && !fs::exists(status);
        out.created = runcounter == 0 || out.missing || fs::is_directory(status);
        // The file is replaced, not written in place, so its own mode would not stop the save;
        // a user who made it read-only wants it kept as it is.
        if (fs::is_regular_file(status) && !may_write(file))
            throw WorkbookSaveError("the workbook is read-only",
                                    std::make_error_code(std::errc::permission_denied));
        if (out.created) create_with_block(file, cells, widths);
        else append_cells(file, result_sheet_name, cells, widths);
    } catch (const WorkbookReadError& e) {
        out.result = WorkbookResult::unreadable;
        out.detail = e.what();
    } catch (const WorkbookWriteError& e) {
        out.result = WorkbookResult::writing_failed;
        out.detail = e.what();
    } catch (const WorkbookSaveError& e) {
        out.result = WorkbookResult::save_failed;
        out.os_error = e.os_error;
        out.detail = e.what();
    } catch (const std::bad_alloc&) {
        out.result = WorkbookResult::writing_failed;
        out.detail = "out of memory while writing the workbook";
    }
    return out;
}

} // namespace fractonix

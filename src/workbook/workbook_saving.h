#pragma once

#include "workbook/labelled_table.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace fractonix {

//! Name of the sheet that holds every run's block.
inline constexpr const char* result_sheet_name = "Result";

enum class WorkbookResult {
    saved,          //!< the run's block is in the file
    unreadable,     //!< a later run found a file that is not a readable workbook; left as it was
    writing_failed, //!< the block could not be written (bad table, beyond the sheet); no file changed
    save_failed,    //!< saving failed; the previous file is byte for byte as it was
};

struct WorkbookOutcome {
    WorkbookResult result = WorkbookResult::saved;
    bool created = false;     //!< a new workbook was started (run 1, or the file was missing)
    bool missing = false;     //!< a later run found no workbook file, so `created` is set
    std::error_code os_error; //!< with save_failed: the OS error, if the OS refused
    std::string detail;       //!< what went wrong, for diagnostics

    bool numbers_saved() const { return result == WorkbookResult::saved; }
};

//! Writes run k's block (k = runcounter + 1) into the workbook `file`. Run 1 starts a new
//! workbook with one sheet "Result", replacing any file of that name; later runs add the block
//! to the existing file and keep every other sheet, cell and style. A later run that finds no
//! file starts a new workbook holding only its own block, since there is nothing to lose.
//! Nothing here throws; every failure is in the outcome.
WorkbookOutcome save_run_workbook(const std::filesystem::path& file, const ResultTables& tables,
                                  int runcounter);

} // namespace fractonix

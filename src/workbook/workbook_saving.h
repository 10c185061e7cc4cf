#pragma once

#include "workbook/labelled_table.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace fractonix {

//! Name of the sheet that holds every run's block.
inline constexpr const char* result_sheet_name = "Result";

//! Whether the user may write an existing file. Tests pass their own.
using MayWrite = bool (*)(const std::filesystem::path& file);

//! access(W_OK) (the permission bits and the file system as they apply to this user) and at
//! least one write bit in the file's mode: access() grants root any file, but a file whose
//! mode lets nobody write it was made read-only on purpose, by whoever runs the program.
bool user_may_write(const std::filesystem::path& file);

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
    std::filesystem::path file; //!< the workbook written, or meant to be

    bool numbers_saved() const { return result == WorkbookResult::saved; }
};

//! Writes run k's block (k = runcounter + 1) into the workbook `file`. Run 1 starts a new
//! workbook with one sheet "Result", replacing any file of that name; later runs add the block
//! to the existing file and keep every other sheet, cell and style. A later run that finds no
//! file starts a new workbook holding only its own block, since there is nothing to lose.
//! A workbook the user may not write (made read-only) is left as it is: the outcome is a
//! refused save with the detail "the workbook is read-only", although replacing the file
//! would succeed. Nothing here throws; every failure is in the outcome.
WorkbookOutcome save_run_workbook(const std::filesystem::path& file, const ResultTables& tables,
                                  int runcounter, MayWrite may_write = user_may_write);

} // namespace fractonix

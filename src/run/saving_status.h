#pragma once

#include "workbook/workbook_saving.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fractonix {

//! How the two images of a run fared. Saving stops at the first failure, so an image saved
//! before it stays on disk.
struct ImageOutcome {
    int saved = 0;        //!< images written, 0 to 2
    bool failed = false;
    bool os_error = false; //!< the OS refused the file (permission, space, a folder in its place)
    std::string detail;
    std::error_code cause{}; //!< with os_error: the system's reason
};

//! How the saving step went, in words, and whether the run counts. How it looks is up to
//! whoever shows it.
struct SaveStatus {
    std::string text;
    bool all_saved = false;        //!< both images and the run's workbook block were written
    bool counter_advances = false; //!< also: the result-name field is disabled for good
    std::vector<std::string> details; //!< causes, and notes on a save that succeeded
    std::vector<std::filesystem::path> saved_files;     //!< written by this run
    std::vector<std::filesystem::path> not_saved_files; //!< meant to be written, but not
};

//! "Run #%d  Runtime: %.3fs": run number and elapsed time [s].
std::string run_status_text(int k, double time_int_s);

//! Final status of a run whose folder exists. The workbook decides: its failure text wins;
//! when only the images failed, their text stays visible instead of the success text. A
//! later run that had to start a new workbook says so in its details.
SaveStatus saving_status(int k, double time_int_s, const ImageOutcome& images,
                         const WorkbookOutcome& workbook);

//! Whether run k keeps its number, so that the next run takes k + 1. It does when its
//! numbers reached the file, and when saving the file failed (the failed run's ten columns
//! then stay empty, a gap in the sheet); and whenever one of its images was written, since a
//! later run with the same number would overwrite it. A run that wrote nothing gives its
//! number to the next run.
bool run_keeps_its_number(const ImageOutcome& images, const WorkbookOutcome& workbook);

//! The detail that a later run found no workbook and started a new one holding only its block.
std::string workbook_started_again_note();

//! A failure's detail for the status line's tooltip and standard output. The headlines name a
//! refused access ("Permission Denied", "Please Close the Excel File"), a full disk ("Disk
//! Full") and a folder in the workbook's place by their own words; when the system's reason
//! is not access refused, the detail leads with it: "No space left on device: cannot write
//! …/Fractonix_Data_Run1_F1.png".
std::string failure_detail(const std::string& detail, std::error_code cause);

//! Status when the result folder could not be created: nothing was saved, the run does not
//! count. `obstacle` says what stands in the folder's place (result_folder_obstacle), when
//! the system's reason ("File exists") would not.
SaveStatus folder_failure_status(int k, std::error_code error, const std::string& obstacle = {});

} // namespace fractonix

#pragma once

#include "results/workbook_saving.h"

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
};

//! What the page shows after the saving step, and whether the run counts.
struct SaveStatus {
    std::string text;
    std::string background;       //!< "white" or "yellow"
    std::string font_description; //!< "20" when the text sets it, which is the status label's
                                  //!< own font, so the font looks unchanged; empty: not touched
    bool counter_advances = false; //!< also: the result-name field is disabled for good
    std::vector<std::string> details; //!< causes, for standard output
};

//! "Run #%d  Runtime: %.3fs": run number and elapsed time [s].
std::string run_status_text(int k, double time_int_s);

//! Final status of a run whose folder exists. The workbook decides: its failure text wins;
//! when only the images failed, their text stays visible instead of the success text. The
//! counter advances when the numbers reached the file, and also when saving it failed
//! (the failed run's ten columns then stay empty); not when the workbook was unreadable or
//! the block could not be written, since those runs left no numbers anywhere.
SaveStatus saving_status(int k, double time_int_s, const ImageOutcome& images,
                         const WorkbookOutcome& workbook);

//! Status when the result folder could not be created: nothing was saved, the run does not
//! count.
SaveStatus folder_failure_status(int k, std::error_code error);

} // namespace fractonix

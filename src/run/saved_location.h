#pragma once

#include "run/saving_status.h"

#include <filesystem>
#include <string>

namespace fractonix {

//! "Results saved in <save_path>": the sentence that tells a user where a saved run went.
std::string saved_location_text(const std::filesystem::path& save_path);

//! The sentence that ends a run's saving step. "Results saved in <save_path>" only when both
//! images and the workbook block were written; otherwise it names what was saved and what was
//! not: "Partly saved in <save_path>: Fractonix_Data_Run2_F1.png saved;
//! Fractonix_Data_Run2_F2.png and its block in Fractonix_Data_Results.xlsx not saved", or
//! "Nothing saved in <save_path>: … not saved".
std::string saving_outcome_text(const SaveStatus& status, const std::filesystem::path& save_path);

//! Tooltip of the status line after the saving step: the causes of any failure, then the
//! sentence that ends the saving step, one sentence per line. Further sentences about the
//! saving step belong here, so the status line keeps one tooltip made in one place.
std::string saving_tooltip(const SaveStatus& status, const std::filesystem::path& save_path);

} // namespace fractonix

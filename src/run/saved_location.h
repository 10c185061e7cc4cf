#pragma once

#include "run/saving_status.h"

#include <filesystem>
#include <string>

namespace fractonix {

//! "Results saved in <save_path>": the sentence that tells a user where a saved run went, on
//! the status line's tooltip and on the standard-output line that ends a saved run.
std::string saved_location_text(const std::filesystem::path& save_path);

//! Tooltip of the status line after the saving step: the causes of any failure, then where the
//! run was saved when it counted, one sentence per line. Further sentences about the saving
//! step belong here, so the status line keeps one tooltip made in one place.
std::string saving_tooltip(const SaveStatus& status, const std::filesystem::path& save_path);

} // namespace fractonix

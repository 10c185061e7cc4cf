#pragma once

#include <filesystem>

namespace fractonix {

//! Folder under which the "Results" tree is placed, from the running program's folder: the
//! folder that holds the application bundle "Fractonix_Calculation.app" when the path contains
//! that name (cut at its first occurrence, keeping the trailing separator), else the folder
//! itself.
std::filesystem::path base_folder_for(const std::filesystem::path& executable_folder);

//! Folder of the running executable, symbolic links resolved.
std::filesystem::path executable_folder();

} // namespace fractonix

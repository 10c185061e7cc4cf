#pragma once

#include <filesystem>
#include <functional>

namespace fractonix {

//! Folder under which the "Results" tree is placed, from the running program's folder: the
//! folder that holds the application bundle "Fractonix_Calculation.app" when the path contains
//! that name (cut at its first occurrence, keeping the trailing separator), else the folder
//! itself.
std::filesystem::path base_folder_for(const std::filesystem::path& executable_folder);

//! Folder of the running executable, symbolic links resolved.
std::filesystem::path executable_folder();

//! Whether the running user may create files in `folder`. Root passes every permission check,
//! so tests stand in their own answer through `WritableTest`.
bool folder_writable(const std::filesystem::path& folder);
using WritableTest = std::function<bool(const std::filesystem::path&)>;

//! Base folder of the results tree: the program's own base folder (`base_folder_for`) when it
//! can be written, otherwise "<documents_folder>/Fractonix". An installed program lives in a
//! folder such as /usr/bin that its users cannot write, and every run would fail to save there.
//! Nothing is created here: saving creates the missing folders on first use.
std::filesystem::path results_base_folder(const std::filesystem::path& executable_folder,
                                          const std::filesystem::path& documents_folder,
                                          const WritableTest& writable = folder_writable);

} // namespace fractonix

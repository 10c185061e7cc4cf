/*
 * Chooses the folder that results are stored under, from the executable's location, a write test
 * and the documents folder.
 */
#include "run/base_folder.h"

#include <string>
#include <unistd.h>

namespace fractonix {

std::filesystem::path base_folder_for(const std::filesystem::path& executable_folder)
{
    static const std::string bundle = "Fractonix_Calculation.app";
    const std::string text = executable_folder.string();
    const auto at = text.find(bundle);
    if (at == std::string::npos) return executable_folder;
    // For example, "/apps/Fractonix_Calculation.app/Contents/MacOS" gives "/apps/".
    return std::filesystem::path(text.substr(0, at));
}

std::filesystem::path executable_folder()
{
    std::error_code ec;
    // The link /proc/self/exe is provided by Linux; where it cannot be resolved, the current
    // folder is used instead.
    const auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path();
    return exe.parent_path();
}

// Adding files to a folder takes both write and search permission; a missing folder gives false.
bool folder_writable(const std::filesystem::path& folder)
{
    // access() asks the kernel about this user, ACLs and read-only mounts included, without
    // leaving a probe file behind in the program's folder.
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::filesystem::path results_base_folder(const std::filesystem::path& executable_folder,
                                          const std::filesystem::path& documents_folder,
                                          const WritableTest& writable)
{
    const std::filesystem::path own = base_folder_for(executable_folder);
    if (writable(own)) return own;
    return documents_folder / "Fractonix";
}

} // namespace fractonix

#include "results/base_folder.h"

#include <string>

namespace fractonix {

std::filesystem::path base_folder_for(const std::filesystem::path& executable_folder)
{
    static const std::string bundle = "Fractonix_Calculation.app";
    const std::string text = executable_folder.string();
    const auto at = text.find(bundle);
    if (at == std::string::npos) return executable_folder;
    return std::filesystem::path(text.substr(0, at));
}

std::filesystem::path executable_folder()
{
    std::error_code ec;
    const auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path();
    return exe.parent_path();
}

} // namespace fractonix

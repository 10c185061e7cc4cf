#include "ui/asset_folder.h"

namespace fractonix::ui {

std::filesystem::path find_asset_folder(const std::filesystem::path& executable_folder)
{
    const std::filesystem::path candidates[] = {
        executable_folder / "assets",
        executable_folder / ".." / "share" / "fractonix" / "assets",
    };
    std::error_code ec;
    for (const auto& candidate : candidates) {
        if (std::filesystem::is_directory(candidate, ec)) {
            return std::filesystem::weakly_canonical(candidate, ec);
        }
    }
    return candidates[0];
}

} // namespace fractonix::ui

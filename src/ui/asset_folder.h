#pragma once

#include <filesystem>

namespace fractonix::ui {

//! The program's resource folder holding icon, theme and column picture. In the build tree the
//! assets are copied next to the executable (`<exe folder>/assets`); once installed they live in
//! `<prefix>/share/fractonix/assets` beside `<prefix>/bin`. The first of the two that exists wins;
//! when neither exists the build-tree place is returned so that messages name a definite path.
std::filesystem::path find_asset_folder(const std::filesystem::path& executable_folder);

} // namespace fractonix::ui

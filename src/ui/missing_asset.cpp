/*
 * Writes one line to standard error naming the asset, its path and the consequence, then lets the
 * caller continue.
 */
#include "ui/missing_asset.h"

#include <iostream>

namespace fractonix::ui {

void report_missing_asset(std::string_view what, const std::filesystem::path& path,
                          std::string_view consequence)
{
    std::cerr << "Fractonix: cannot read the " << what << " " << path.string() << "; " << consequence
              << std::endl;
}

} // namespace fractonix::ui

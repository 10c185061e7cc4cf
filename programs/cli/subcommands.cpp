#include "cli/subcommand.h"

#include "cli/design_command.h"
#include "cli/rmin_command.h"
#ifdef FRACTONIX_CLI_RUN
#include "cli/run_command.h"
#endif

#include <array>

namespace fractonix::cli {

// A new subcommand is one more line here and its own file.
std::span<const Subcommand> subcommands()
{
    static const auto table = std::to_array<Subcommand>({
        {"design", "[FILE]", "design the column; print the result and its tables as JSON",
         design_command},
        {"rmin", "[FILE]", "print the minimum reflux ratio and its pinch as JSON", rmin_command},
#ifdef FRACTONIX_CLI_RUN
        {"run", "[--name NAME] [--base DIR] [--overwrite] SETTINGS.json...",
         "full runs: images and workbook in Results/Fractonix_NAME/", run_command},
#endif
    });
    return table;
}

} // namespace fractonix::cli

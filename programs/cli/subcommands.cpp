#include "cli/subcommand.h"

#include "cli/design_command.h"
#include "cli/rate_command.h"
#include "cli/rmin_command.h"
#include "cli/study_command.h"
#include "cli/systems_command.h"
#include "cli/vle_command.h"
#ifdef FRACTONIX_CLI_RUN
#include "cli/run_subcommand.h"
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
        {"study", "[--from R] [--to R] [--points N] [--format json|csv] [--trays N] [FILE]",
         "designs over reflux ratios; --trays N: the least reflux for N trays", study_command},
        {"rate", "--stages N --feed-stage K --distillate D [--best-feed] [--format json] [FILE]",
         "what an existing column makes at the settings' reflux ratio", rate_command,
         "--stages N\tstages, the reboiler included as the last\n"
         "--feed-stage K\tthe stage the feed enters, 1 to N from the top\n"
         "--distillate D\tdistillate flow drawn off the top\n"
         "--distillate-unit U\tkmol/h (default) or mol/h\n"
         "--best-feed\talso rate every feed stage and keep the richest distillate\n"
         "--format json\tJSON instead of a summary"},
        {"systems", "[--check FILE] [--format json]",
         "every known system: components, origin, boiling points and azeotrope at 760 mmHg",
         systems_command,
         "--check FILE\tcheck one system file: its line and exit 0, or why it cannot be used and exit 2\n"
         "--format json\tJSON instead of one line per system"},
        {"vle", "[--points N] [--format json|csv] [FILE]",
         "x, y, bubble and dew temperatures of the settings' system, and its azeotrope", vle_command,
         "--points N\tgrid points from x = 0 to 1, 2 to 10001 (default 101)\n"
         "--format csv\ta table instead of JSON"},
#ifdef FRACTONIX_CLI_RUN
        {"run", "[--name NAME] [--base DIR] [--overwrite] [--dpi N] SETTINGS.json...",
         "full runs: images, workbook and a summary of each design", run_subcommand,
         "--name NAME\tresult name: letters, digits, - and _ (default Data)\n"
         "--base DIR\twhere Results/ goes (default: the current folder)\n"
         "--overwrite\treplace an existing result folder instead of stopping\n"
         "--dpi N\tresolution of the images, 50 to 600 (default 300: 3600 x 1800)"},
#endif
    });
    return table;
}

} // namespace fractonix::cli

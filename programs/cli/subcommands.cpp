#include "cli/subcommand.h"

#include "cli/design_command.h"
#include "cli/rmin_command.h"

#include <array>

namespace fractonix::cli {

// A new subcommand is one more line here and its own file.
std::span<const Subcommand> subcommands()
{
    static const std::array<Subcommand, 2> table{{
        {"design", "[FILE]", "design the column; print the result and its tables as JSON",
         design_command},
        {"rmin", "[FILE]", "print the minimum reflux ratio as {\"Rmin\": ...}", rmin_command},
    }};
    return table;
}

} // namespace fractonix::cli

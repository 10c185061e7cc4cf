#include "cli/command_input.h"

#include "cli/cli_errors.h"
#include "cli/printable_text.h"

namespace fractonix::cli {

std::string read_settings_operand(std::span<const std::string> args, std::istream& standard_input)
{
    for (const std::string& arg : args) {
        if (arg.size() > 1 && arg.front() == '-')
            throw UsageError("unknown option " + quoted_input(arg));
    }
    if (args.size() > 1)
        throw UsageError("expected at most one FILE, got " + std::to_string(args.size()));
    if (args.empty() || args.front() == "-") return read_bounded(standard_input);
    return read_text_file(args.front());
}

} // namespace fractonix::cli

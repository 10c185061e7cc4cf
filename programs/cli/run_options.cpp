#include "cli/run_options.h"

#include "cli/cli_errors.h"
#include "run/result_name.h"

namespace fractonix::cli {

RunOptions parse_run_options(std::span<const std::string> args)
{
    RunOptions options;
    options.name = default_result_name;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
            return args[++i];
        };
        if (arg == "--name") options.name = value();
        else if (arg == "--base") options.base = std::filesystem::path(value());
        else if (arg == "--overwrite") options.overwrite = true;
        else if (arg.starts_with("--")) throw UsageError("unknown option \"" + arg + "\"");
        else options.settings_files.push_back(arg);
    }
    if (options.settings_files.empty())
        throw UsageError("give at least one SETTINGS.json file (\"-\" reads standard input)");
    return options;
}

} // namespace fractonix::cli

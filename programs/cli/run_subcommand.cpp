#include "cli/run_subcommand.h"

#include "cli/cli_app.h"
#include "cli/cli_errors.h"
#include "cli/command_input.h"
#include "cli/figure_application.h"
#include "cli/run_options.h"
#include "cli/run_report.h"
#include "cli/settings_json.h"
#include "run/run_pipeline.h"

#include <QApplication>

#include <ostream>
#include <vector>

namespace fractonix::cli {

namespace {

// Every file is read and checked before the first run, so bad input stops nothing halfway.
std::vector<DesignSettings> read_all_settings(const RunOptions& options, std::istream& in)
{
    std::vector<DesignSettings> settings;
    for (const std::string& file : options.settings_files) {
        try {
            const std::string text = read_settings_operand(std::span(&file, 1), in);
            settings.push_back(settings_from_json(parse_settings_document(text)));
        } catch (const SettingsError& e) {
            throw SettingsError(file, e.what());
        }
    }
    return settings;
}

} // namespace

int run_subcommand(std::span<const std::string> args, const CommandIO& io)
{
    const RunOptions options = parse_run_options(args);
    const std::vector<DesignSettings> settings = read_all_settings(options, io.in);
    const auto application = make_figure_application();
    const RunSteps steps = standard_run_steps([&options] { return options.overwrite; });
    // A command-line tool writes where it is started, not beside its executable.
    const std::filesystem::path base = options.base.value_or(std::filesystem::current_path());
    int runcounter = 0;
    bool all_saved = true;
    for (std::size_t i = 0; i < settings.size(); ++i) {
        io.out << "== " << options.settings_files[i] << " (run #" << runcounter + 1 << ")\n";
        const RunRequest request{options.name, base, runcounter, [&, i] { return settings[i]; }};
        const RunOutcome outcome = run_design(request, steps, io.diagnostics());
        print_run_outcome(io.out, outcome, options);
        if (outcome.counter_advances) ++runcounter;
        all_saved = outcome.saved() && all_saved;
    }
    return all_saved ? exit_valid : exit_invalid_design;
}

} // namespace fractonix::cli

#include "cli/run_command.h"

#include "cli/cli_app.h"
#include "cli/cli_errors.h"
#include "cli/command_input.h"
#include "cli/printable_text.h"
#include "cli/private_runtime_folder.h"
#include "cli/run_summary.h"
#include "cli/settings_json.h"
#include "design/cal_design.h"
#include "design/controlling_rmin.h"
#include "figures/result_figures.h"
#include "numeric/number_text.h"
#include "results/result_tables.h"
#include "run/result_folder.h"
#include "run/result_saving.h"
#include "run/saved_location.h"

#include <QApplication>
#include <qcustomplot.h>

#include <charconv>
#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <vector>

namespace fractonix::cli {

namespace {

struct RunOptions {
    std::string name{default_result_name};
    std::optional<std::filesystem::path> base;
    bool overwrite = false;
    int dpi = png_dpi;
    std::vector<std::string> settings_files;
};

// Smaller images draw and encode faster, for quick comparisons; larger ones are for print.
constexpr int min_dpi = 50, max_dpi = 600;

int dpi_value(const std::string& text)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min_dpi || value > max_dpi)
        throw UsageError("--dpi expects a whole number from " + std::to_string(min_dpi) + " to " +
                         std::to_string(max_dpi) + "; got " + quoted_input(text));
    return value;
}

RunOptions parse_run_options(std::span<const std::string> args)
{
    RunOptions options;
    std::set<std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The last of two values winning would hide a slip in a long command line.
        if ((arg == "--name" || arg == "--base" || arg == "--overwrite" || arg == "--dpi") &&
            !given.insert(arg).second)
            throw UsageError(arg + " given twice");
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
            return args[++i];
        };
        if (arg == "--name") options.name = value();
        else if (arg == "--base") options.base = std::filesystem::path(value());
        else if (arg == "--overwrite") options.overwrite = true;
        else if (arg == "--dpi") options.dpi = dpi_value(value());
        else if (arg.starts_with("--")) throw UsageError("unknown option " + quoted_input(arg));
        else options.settings_files.push_back(arg);
    }
    if (options.settings_files.empty())
        throw UsageError("give at least one SETTINGS.json file (\"-\" reads standard input)");
    return options;
}

// Figures are QCustomPlot widgets: they need an application object even when nothing is
// shown. Without a display the offscreen platform draws them.
struct HeadlessApplication {
    PrivateRuntimeFolder runtime_folder; // before Qt starts, and removed after it ends
    std::unique_ptr<QApplication> application;
};

std::unique_ptr<HeadlessApplication> make_application()
{
    if (QApplication::instance()) return nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char program[] = "fractonix-cli";
    static char* argv[] = {program, nullptr};
    auto headless = std::make_unique<HeadlessApplication>();
    headless->application = std::make_unique<QApplication>(argc, argv);
    return headless;
}

// Status texts hold line breaks for the status label; on a terminal one line reads better.
std::string one_line(std::string text)
{
    for (char& c : text)
        if (c == '\n') c = ' ';
    return text;
}

class RunSequence {
public:
    RunSequence(const RunOptions& options, const CommandIO& io)
        : options_(options), io_(io),
          // A command-line tool writes where it is started, not beside its executable.
          base_(options.base.value_or(std::filesystem::current_path()))
    {
    }

    // One run of the settings; true when its results were saved.
    bool run(const std::string& file, const DesignSettings& settings)
    {
        io_.out << "== " << notice_line(file) << " (run #" << runcounter_ + 1 << ")\n";
        const FolderResolution folder = resolve_result_folder(
            options_.name, base_, runcounter_, [this] { return options_.overwrite; }, lock_);
        if (folder.name.replaced)
            io_.out << "Result name " << quoted_input(options_.name) << " cannot name a folder; using \""
                    << folder.name.name << "\"\n";
        save_path_ = folder.save_path;
        if (folder.check == FolderCheck::refused_in_use) {
            io_.err << notice_line(folder_in_use_reason(folder.save_path)) << '\n';
            return false;
        }
        if (folder.check != FolderCheck::proceed) {
            io_.err << one_line(std::string(refusal_text(folder.check)));
            if (folder.check == FolderCheck::refused_exists)
                io_.err << " (" << folder.save_path.string() << "; --overwrite replaces it)";
            io_.err << '\n';
            return false;
        }
        const double Rmin =
            Cal_Input_Controlling_Rmin(settings.system, settings.FComp, settings.FComp_type,
                                       settings.xD_comp, settings.xD_type, settings.TF)
                .Rmin;
        if (Rmin > settings.R) {
            io_.err << "Reflux ratio " << numeric::format_shortest(settings.R)
                    << " is below the minimum reflux ratio " << numeric::format_fixed(Rmin, 2)
                    << "; run not started\n";
            return false;
        }
        return design_and_save(settings, folder.name.name);
    }

private:
    bool design_and_save(const DesignSettings& settings, const std::string& name)
    {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        const DesignResult result = Cal_Design(settings, io_.diagnostics());
        if (!result.valid) {
            io_.err << invalid_design_summary(result);
            return false;
        }
        const ConvertedResults converted = convert_results(settings, result);
        const double time_int_s = std::chrono::duration<double>(Clock::now() - start).count();
        io_.diagnostics() << "Time: " << numeric::format_shortest(time_int_s) << '\n';

        // Qt starts with the first figure, so a copy whose runs are all refused never starts it.
        if (!application_) application_ = make_application();
        const ResultFigures figures = build_result_figures(system_by_id(settings.system), result);
        const int k = runcounter_ + 1;
        const ResultTables tables =
            build_result_tables(settings, result, converted, k, time_int_s, io_.diagnostics());
        const SaveStatus status = save_run_results(*figures.figure1, *figures.figure2, tables, k,
                                                   time_int_s, save_path_, name, options_.dpi);
        io_.out << design_summary(settings, result, converted);
        // What was not saved is a failure: it goes with its causes to standard error.
        std::ostream& report = status.all_saved() ? io_.out : io_.err;
        report << one_line(status.text) << '\n';
        for (const std::string& detail : status.details) report << "  " << detail << '\n';
        report << saving_outcome_text(status, save_path_) << '\n';
        if (status.counter_advances) ++runcounter_;
        return status.all_saved();
    }

    const RunOptions& options_;
    const CommandIO& io_;
    std::filesystem::path base_;
    std::filesystem::path save_path_;
    int runcounter_ = 0;
    //! Held from the first run until the process ends, so no other copy writes this folder.
    ResultsLock lock_;
    std::unique_ptr<HeadlessApplication> application_;
};

} // namespace

int run_command(std::span<const std::string> args, const CommandIO& io)
{
    const RunOptions options = parse_run_options(args);
    // Every file is read and checked before the first run, so bad input stops nothing halfway.
    std::vector<DesignSettings> settings;
    for (const std::string& file : options.settings_files) {
        try {
            const std::string text = read_settings_operand(std::span(&file, 1), io.in);
            settings.push_back(settings_from_json(parse_settings_document(text)));
        } catch (const SettingsError& e) {
            throw SettingsError(file, e.what());
        }
    }
    RunSequence sequence(options, io);
    bool all_saved = true;
    for (std::size_t i = 0; i < settings.size(); ++i)
        all_saved = sequence.run(options.settings_files[i], settings[i]) && all_saved;
    return all_saved ? exit_valid : exit_invalid_design;
}

} // namespace fractonix::cli

/*
 * Runs a list of settings files one after the other: each run resolves the result folder, compares
 * the reflux ratio with the minimum, designs the column, converts the results, builds figures and
 * tables, and saves them. RunSequence carries the run counter from one run to the next. A refused
 * or invalid run prints its reason and the next file still gets its turn, whereas usage and
 * settings errors are thrown before the first run. The exit code is exit_valid only when every run
 * reports its results as saved.
 */
#include "cli/run_command.h"

#include "cli/cli_app.h"
#include "cli/cli_errors.h"
#include "cli/command_input.h"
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

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace fractonix::cli {

namespace {

struct RunOptions {
    std::string name{default_result_name};
    std::optional<std::filesystem::path> base;
    bool overwrite = false;
    std::vector<std::string> settings_files;
};

// Options and files may be mixed in any order; a repeated --name or --base keeps the last value.
RunOptions parse_run_options(std::span<const std::string> args)
{
    RunOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Captures `i` by reference, so taking a value also moves the loop past it: for `--name A
        // x.json` it returns "A" and leaves i at 1, and the loop goes on with x.json.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
            return args[++i];
        };
        // Known options are compared before the "--" prefix test, which would otherwise reject
        // them. A lone "-" does not start with "--" and so lands among the files.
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

// Figures are QCustomPlot widgets: they need an application object even when nothing is
// shown. Without a display the offscreen platform draws them.
std::unique_ptr<QApplication> make_application()
{
    // With an application already running, the caller gets a null pointer and owns nothing.
    if (QApplication::instance()) return nullptr;
    // A platform the user chose is left alone. The variable has to be set before QApplication is
    // constructed, since Qt picks its platform there.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps using argc and argv after its constructor returns, so they are static to
    // outlive it.
    static int argc = 1;
    static char program[] = "fractonix-cli";
    static char* argv[] = {program, nullptr};
    return std::make_unique<QApplication>(argc, argv);
}

// Status texts hold line breaks for the status label; on a terminal one line reads better.
std::string one_line(std::string text)
{
    for (char& c : text)
        if (c == '\n') c = ' ';
    return text;
}

// Holds the options and the streams by reference, so both must outlive it. run() sets save_path_
// before design_and_save reads it.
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
        io_.out << "== " << file << " (run #" << runcounter_ + 1 << ")\n";
        const FolderResolution folder = resolve_result_folder(
            options_.name, base_, runcounter_, [this] { return options_.overwrite; });
        // Told before the check below, so a run that is then refused still shows which name was
        // used.
        if (folder.name.replaced)
            io_.out << "Result name \"" << options_.name << "\" cannot name a folder; using \""
                    << folder.name.name << "\"\n";
        save_path_ = folder.save_path;
        if (folder.check != FolderCheck::proceed) {
            io_.out << one_line(std::string(refusal_text(folder.check)));
            if (folder.check == FolderCheck::refused_exists)
                io_.out << " (" << folder.save_path.string() << "; --overwrite replaces it)";
            io_.out << '\n';
            return false;
        }
        const double Rmin =
            Cal_Input_Controlling_Rmin(settings.system, settings.FComp, settings.FComp_type,
                                       settings.xD_comp, settings.xD_type, settings.TF)
                .Rmin;
        // The unrounded minimum is compared and only the message rounds it: R 1.5 against 1.503 is
        // refused and shown as 1.50. An R equal to the minimum passes, and so does a NaN minimum,
        // because the comparison is then false.
        if (Rmin > settings.R) {
            io_.out << "Reflux ratio " << numeric::format_shortest(settings.R)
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
        // Returns before anything is drawn or saved and leaves the counter alone, so the next file
        // gets the same run number.
        if (!result.valid) {
            io_.out << invalid_design_summary(result);
            return false;
        }
        const ConvertedResults converted = convert_results(settings, result);
        // The clock stops before figures and saving, so the time covers design and conversion
        // only. The same value goes to the diagnostics, the tables and the saving step.
        const double time_int_s = std::chrono::duration<double>(Clock::now() - start).count();
        io_.diagnostics() << "Time: " << numeric::format_shortest(time_int_s) << '\n';

        const ResultFigures figures = build_result_figures(system_by_id(settings.system), result);
        const int k = runcounter_ + 1;
        const ResultTables tables =
            build_result_tables(settings, result, converted, k, time_int_s, io_.diagnostics());
        const SaveStatus status = save_run_results(*figures.figure1, *figures.figure2, tables, k,
                                                   time_int_s, save_path_, name);
        io_.out << design_summary(settings, result, converted);
        io_.out << one_line(status.text) << '\n';
        for (const std::string& detail : status.details) io_.out << "  " << detail << '\n';
        // The counter and the returned success come from two separate fields of the status:
        // counter_advances moves the run number on, background decides whether the run counts as
        // saved.
        if (status.counter_advances) {
            io_.out << saved_location_text(save_path_) << '\n';
            ++runcounter_;
        }
        return status.background == "white";
    }

    const RunOptions& options_;
    const CommandIO& io_;
    std::filesystem::path base_;
    std::filesystem::path save_path_;
    // Runs that advanced the counter so far; the number shown and saved is one higher, so the
    // first run is #1.
    int runcounter_ = 0;
};

} // namespace

int run_command(std::span<const std::string> args, const CommandIO& io)
{
    const RunOptions options = parse_run_options(args);
    // Every file is read and checked before the first run, so bad input stops nothing halfway.
    std::vector<DesignSettings> settings;
    for (const std::string& file : options.settings_files) {
        // Caught only to be thrown again with the file's name, so that the message tells which of
        // several files is wrong.
        try {
            const std::string text = read_settings_operand(std::span(&file, 1), io.in);
            settings.push_back(settings_from_json(parse_settings_document(text)));
        } catch (const SettingsError& e) {
            throw SettingsError(file, e.what());
        }
    }
    // Made after all input is read, so bad input never starts Qt, and kept in this scope so that
    // it outlives the figures each run builds.
    const auto application = make_application();
    RunSequence sequence(options, io);
    bool all_saved = true;
    // run() stands left of && on purpose: the other way round, one failed run would short-circuit
    // and skip all the files after it.
    for (std::size_t i = 0; i < settings.size(); ++i)
        all_saved = sequence.run(options.settings_files[i], settings[i]) && all_saved;
    return all_saved ? exit_valid : exit_invalid_design;
}

} // namespace fractonix::cli

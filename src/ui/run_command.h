#pragma once

#include "design/design_result.h"
#include "design/design_settings.h"
#include "figures/result_figures.h"
#include "results/result_conversion.h"
#include "run/result_folder.h"
#include "run/saving_status.h"
#include "ui/plot_window.h"
#include "workbook/labelled_table.h"

#include <QPointer>

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

class QCustomPlot;
class QWidget;

namespace fractonix::ui {

class MainApp;
class SimulationPage;

//! The parts of a run that a person answers or that can fail on their own. The program uses
//! `desktop_run_steps`; tests answer the question and make single steps fail.
struct RunSteps {
    //! "Folder Already Exists, Overwrite?": true for Yes.
    std::function<bool()> ask_overwrite;
    std::function<DesignResult(const DesignSettings&, std::ostream& diagnostics)> calculate;
    std::function<ConvertedResults(const DesignSettings&, const DesignResult&)> convert;
    std::function<ResultFigures(const DesignSettings&, const DesignResult&)> build_figures;
    std::function<SaveStatus(QCustomPlot& figure1, QCustomPlot& figure2, const ResultTables&,
                             int k, double time_int_s, const std::filesystem::path& save_path,
                             const std::string& result_name)>
        save;
};

//! The real steps: a modal yes/no box titled "Warning" over `dialog_parent`, `Cal_Design`,
//! `convert_results`, `build_result_figures` and `save_run_results`.
RunSteps desktop_run_steps(QWidget* dialog_parent);

//! Where a run that ended on an unexpected error stopped.
enum class RunStage { checks, calculation, conversion, figures, tables, presentation, files };

//! Status text of a run that ended on an unexpected error in `stage`: what failed, the run
//! number k and the first line of the cause, shortened to fit the status line.
std::string run_failure_text(RunStage stage, int k, const std::string& cause);

//! The "Run Simulation" command: checks the result folder and the reflux ratio, calculates,
//! shows the plot windows and the column annotations, saves, and reports in the status line.
//! It keeps the plot windows of the latest run that presented results.
//!
//! An error none of the steps handles ends the run with a yellow status naming what failed,
//! never advances the run counter and leaves the program usable. Up to the tables it leaves
//! the previous run's windows, annotations and files untouched; in the presentation it
//! removes what this run had begun to show; in the saving step the run's windows and
//! annotations stay, and the next run replaces them even though this one did not count.
class RunCommand {
public:
    RunCommand(MainApp& app, RunSteps steps);

    //! One run. Never throws.
    void runsim();

    RunSteps& steps() { return steps_; }
    NewWindow* NW() const { return NW_; }
    NewWindow* NW2() const { return NW2_; }

private:
    bool checks_pass(SimulationPage& page);
    bool reflux_ratio_allowed(SimulationPage& page);
    void calculate_and_present(SimulationPage& page);
    void report_invalid(SimulationPage& page, const DesignResult& result);
    void present(SimulationPage& page, ResultFigures figures, const DesignSettings& settings,
                 const DesignResult& result, const ConvertedResults& converted);
    void remove_presentation(SimulationPage& page);
    void fail(SimulationPage& page, const std::string& cause);

    MainApp& app_;
    RunSteps steps_;
    RunStage stage_ = RunStage::checks;
    FolderResolution folder_;
    QPointer<NewWindow> NW_, NW2_;
    //! Windows or annotations of a run are on screen. Only a run that reached the saving step
    //! advances the counter, so a run whose saving failed still leaves something to replace.
    bool presented_ = false;
};

} // namespace fractonix::ui

#pragma once

#include "run/results_lock.h"
#include "run/run_outcome.h"
#include "run/run_steps.h"
#include "ui/plot_window.h"
#include "ui/run_state.h"
#include "ui/startup_settings.h"

#include <QPointer>

#include <optional>
#include <QStringList>

class QWidget;

namespace fractonix::ui {

class RunPage;

//! The real steps, with the overwrite question as a modal yes/no box titled "Warning" over
//! `dialog_parent`.
RunSteps desktop_run_steps(QWidget* dialog_parent);

//! The "Run Simulation" command of the desktop: one run of `run_design` on the page's inputs,
//! presented on the page (status line, reason line, minimum-reflux display, name field, column
//! annotations) and in two plot windows. It keeps the plot windows of the latest run that
//! presented results, and the run counter in `RunState`.
//!
//! An error none of the steps handles ends the run with a yellow status naming what failed,
//! never advances the run counter and leaves the program usable. Up to the tables it leaves
//! the previous run's windows, annotations and files untouched; in the presentation it
//! removes what this run had begun to show; in the saving step the run's windows and
//! annotations stay, and the next run replaces them even though this one did not count.
class RunCommand {
public:
    //! `window_parent` owns the plot windows; `settings` gives the base folder, the icon and the
    //! picture's scale.
    RunCommand(RunPage& page, QWidget& window_parent, const StartupSettings& settings,
               RunState& state, RunSteps steps);

    //! One run. Never throws.
    void runsim();

    RunSteps& steps() { return steps_; }
    NewWindow* NW() const { return NW_; }
    NewWindow* NW2() const { return NW2_; }
    //! The valid design of the latest run that made one, for windows that start from it.
    const std::optional<DesignResult>& last_design() const { return last_design_; }

private:
    void present(ResultFigures& figures, const DesignSettings& settings,
                 const DesignResult& result, const ConvertedResults& converted);
    void show(const RunOutcome& outcome);
    void show_checks(const RunOutcome& outcome);
    void show_reasons(const QStringList& refusals, const DesignReview& review = {});
    void show_invalid(const RunOutcome& outcome);
    void show_saving(const RunOutcome& outcome);
    void show_failure(const RunOutcome& outcome);
    void remove_presentation();
    //! Windows or annotations of an earlier run may be on screen.
    bool earlier_output_shown() const { return state_.runcounter != 0 || presented_; }

    RunPage& page_;
    QWidget& window_parent_;
    const StartupSettings& settings_;
    RunState& state_;
    RunSteps steps_;
    QPointer<NewWindow> NW_, NW2_;
    //! The result folder this program writes, held from its first run until the program ends
    //! or the result name changes.
    ResultsLock lock_;
    //! Windows or annotations of a run are on screen. Only a run that reached the saving step
    //! advances the counter, so a run whose saving failed still leaves something to replace.
    bool presented_ = false;
    QStringList substitutions_; //!< what the shown run substituted for typed values
    std::optional<DesignResult> last_design_;
};

} // namespace fractonix::ui

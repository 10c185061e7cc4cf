#include "ui/run_command.h"

#include "design/cal_design.h"
#include "design/controlling_rmin.h"
#include "numeric/number_text.h"
#include "properties/binary_system.h"
#include "results/annotations.h"
#include "results/result_tables.h"
#include "run/result_saving.h"
#include "run/saved_location.h"
#include "ui/canvas_annotations.h"
#include "ui/main_app.h"
#include "ui/simulation_page.h"

#include <qcustomplot.h>

#include <QLabel>
#include <QMessageBox>

#include <chrono>
#include <iostream>

namespace fractonix::ui {

namespace {

using Clock = std::chrono::steady_clock;

// Longest cause the status line shows; the whole text goes to the tooltip and standard output.
constexpr std::size_t status_cause_limit = 60;

QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
std::string str(const QString& text) { return text.toStdString(); }

void set_status(QLabel& label, std::string_view text, std::string_view background,
                const QString& tooltip = {})
{
    label.setText(qs(text));
    label.setStyleSheet(QStringLiteral("background-color: %1;").arg(qs(background)));
    label.setToolTip(tooltip);
}

// A reason from the calculation as a sentence for the reason line.
QString reason_sentence(const std::string& reason)
{
    QString text = qs(reason);
    if (text.isEmpty()) return text;
    text[0] = text[0].toUpper();
    return text + QLatin1Char('.');
}

std::string short_cause(const std::string& cause)
{
    std::string line = cause.substr(0, cause.find('\n'));
    if (line.empty()) return "unknown cause";
    if (line.size() > status_cause_limit) line = line.substr(0, status_cause_limit - 3) + "...";
    return line;
}

} // namespace

RunSteps desktop_run_steps(QWidget* dialog_parent)
{
    RunSteps steps;
    steps.ask_overwrite = [dialog_parent] {
        return QMessageBox::question(dialog_parent, QStringLiteral("Warning"),
                                     QStringLiteral("Folder Already Exists, Overwrite?"),
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    steps.calculate = Cal_Design;
    steps.convert = convert_results;
    steps.build_figures = [](const DesignSettings& settings, const DesignResult& result) {
        return build_result_figures(system_by_id(settings.system), result);
    };
    steps.save = save_run_results;
    return steps;
}

std::string run_failure_text(RunStage stage, int k, const std::string& cause)
{
    const std::string run = numeric::format_integer(k);
    std::string head;
    switch (stage) {
    case RunStage::checks: head = "Check Error, Run " + run + " Not Started!"; break;
    case RunStage::calculation: head = "Calculation Error, Run " + run + " Not Completed!"; break;
    case RunStage::conversion: head = "Conversion Error, Run " + run + " Not Completed!"; break;
    case RunStage::figures: head = "Plotting Error, Run " + run + " Not Completed!"; break;
    case RunStage::tables: head = "Table Error, Run " + run + " Not Completed!"; break;
    case RunStage::presentation: head = "Display Error, Run " + run + " Not Completed!"; break;
    case RunStage::files: head = "Saving Error, Results of Run " + run + " Not Saved!"; break;
    }
    return head + "\n" + short_cause(cause);
}

RunCommand::RunCommand(MainApp& app, RunSteps steps) : app_(app), steps_(std::move(steps)) {}

void RunCommand::runsim()
{
    SimulationPage& page = *app_.simulation_page();
    page.show_reason({});
    stage_ = RunStage::checks;
    // Qt cannot carry an exception out of an event handler: everything ends here.
    try {
        if (!checks_pass(page)) return;
        calculate_and_present(page);
    } catch (const std::exception& e) {
        fail(page, e.what());
    } catch (...) {
        fail(page, "unknown error");
    }
}

// Steps 1 to 5: folder resolution and the minimum-reflux check.
bool RunCommand::checks_pass(SimulationPage& page)
{
    const int runcounter = app_.run_state().runcounter;
    bool run_status = true;
    folder_ = resolve_result_folder(str(page.var_sim_name->get()), app_.settings().main_path,
                                    runcounter, steps_.ask_overwrite);
    if (folder_.name.replaced) page.var_sim_name->set(qs(folder_.name.name));
    const bool overwrite_option = folder_.check == FolderCheck::proceed;
    if (runcounter == 0 && !overwrite_option) {
        run_status = false;
        const QString cause = folder_.removal_error ? qs(folder_.removal_error.message()) : QString();
        set_status(*page.Info_Label, refusal_text(folder_.check), "yellow", cause);
        if (folder_.removal_error)
            std::cout << "Result folder not removed: " << folder_.removal_error.message() << std::endl;
    }
    // Made even when the folder check stopped the run, so both problems show at once.
    if (!reflux_ratio_allowed(page)) run_status = false;
    // Settings that cannot make a column are refused before the calculation, with their values.
    if (const std::string problem = settings_input_problem(page.read_design_settings());
        !problem.empty()) {
        page.show_reason(reason_sentence(problem));
        run_status = false;
    }
    return run_status;
}

bool RunCommand::reflux_ratio_allowed(SimulationPage& page)
{
    // Read one by one in this order: reading a number field corrects it first.
    const std::string system = str(page.sys_select->get());
    const double FComp = page.FComp_slide->get();
    const std::string FComp_type = str(page.FCompUnit_set->get());
    const double xD_comp = page.DComp_slide->get();
    const std::string xD_type = str(page.DCompUnit_set->get());
    const double TF = page.TF_slide->get();
    const ControllingRmin minimum =
        Cal_Input_Controlling_Rmin(system, FComp, FComp_type, xD_comp, xD_type, TF);
    // A ratio equal to the minimum passes; so does a minimum that is not a number, and the
    // calculation then rejects the settings.
    const double R = page.R_slide->get();
    const bool below_minimum = minimum.Rmin > R;
    page.Rmin_value_Label->set_background(QColor(below_minimum ? "red" : "white"));
    if (below_minimum) page.show_reason(reason_sentence(reflux_problem(minimum, R)));
    return !below_minimum;
}

// Steps 6 to 16.
void RunCommand::calculate_and_present(SimulationPage& page)
{
    RunState& state = app_.run_state();
    const int k = state.runcounter + 1;

    stage_ = RunStage::calculation;
    const Clock::time_point start = Clock::now();
    const DesignSettings settings = page.read_design_settings();
    const DesignResult result = steps_.calculate(settings, std::cout);
    if (!result.valid) {
        report_invalid(page, result);
        return;
    }

    stage_ = RunStage::conversion;
    const ConvertedResults converted = steps_.convert(settings, result);
    const double time_int_s = std::chrono::duration<double>(Clock::now() - start).count();
    std::cout << "Time: " << ' ' << numeric::format_shortest(time_int_s) << std::endl;

    stage_ = RunStage::figures;
    ResultFigures figures = steps_.build_figures(settings, result);

    stage_ = RunStage::tables;
    const ResultTables tables =
        build_result_tables(settings, result, converted, k, time_int_s, std::cout);

    stage_ = RunStage::presentation;
    present(page, std::move(figures), settings, result, converted);

    stage_ = RunStage::files;
    const SaveStatus status = steps_.save(*NW_->figure(), *NW2_->figure(), tables, k, time_int_s,
                                          folder_.save_path, folder_.name.name);
    set_status(*page.Info_Label, status.text, status.background,
               qs(saving_tooltip(status, folder_.save_path)));
    for (const std::string& detail : status.details) std::cout << detail << std::endl;
    if (status.counter_advances) {
        std::cout << saved_location_text(folder_.save_path) << std::endl;
        page.var_sim_name->disable();
        ++state.runcounter;
    }
}

void RunCommand::report_invalid(SimulationPage& page, const DesignResult& result)
{
    set_status(*page.Info_Label, "Invalid Settings, Calculation Failed!", "yellow",
               qs(result.invalid_reason));
    page.show_reason(reason_sentence(result.invalid_reason));
    std::cout << "Invalid Settings: " << result.invalid_reason << std::endl;
    if (app_.run_state().runcounter != 0 || presented_) remove_presentation(page);
}

// Steps 13 to 15: the previous run's output goes, this run's windows and texts come.
void RunCommand::present(SimulationPage& page, ResultFigures figures,
                         const DesignSettings& settings, const DesignResult& result,
                         const ConvertedResults& converted)
{
    if (app_.run_state().runcounter != 0 || presented_) remove_presentation(page);
    const std::filesystem::path& icon = app_.settings().icon_path;
    NW_ = new NewWindow(&app_, QStringLiteral("Fractonix Plots with Calculated Bot. Comp"),
                        QStringLiteral("1200x600"), icon);
    NW2_ = new NewWindow(&app_, QStringLiteral("Number of Equilibrium Stages with Control Bot. Comp"),
                         QStringLiteral("1200x600"), icon);
    presented_ = true;
    NW_->embed(std::move(figures.figure1));
    NW2_->embed(std::move(figures.figure2));
    NW_->show();
    NW2_->show();
    write_annotations(*page.D_canvas,
                      column_annotations(settings, result, converted.comp, converted.flow,
                                         app_.settings().picture_scaling_factor));
}

void RunCommand::remove_presentation(SimulationPage& page)
{
    remove_annotations(*page.D_canvas);
    destroy_window(NW_);
    destroy_window(NW2_);
    presented_ = false;
}

void RunCommand::fail(SimulationPage& page, const std::string& cause)
{
    // A half-made presentation would show texts or windows of no complete run.
    if (stage_ == RunStage::presentation) remove_presentation(page);
    const int k = app_.run_state().runcounter + 1;
    set_status(*page.Info_Label, run_failure_text(stage_, k, cause), "yellow", qs(cause));
    std::cout << "Run " << k << " stopped: " << cause << std::endl;
}

} // namespace fractonix::ui

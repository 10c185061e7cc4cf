#pragma once

#include "design/controlling_rmin.h"
#include "design/design_settings.h"
#include "ui/dropdown.h"
#include "ui/filename_input.h"
#include "ui/number_input.h"
#include "ui/status_label.h"
#include "ui/tagged_canvas.h"
#include "ui/value_display.h"

#include <QPixmap>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace fractonix::ui {

class MainApp;

//! The input page: column picture and status line, the settings of a run, and the handlers
//! that keep minimum reflux, reflux range and composition bounds consistent while the user
//! edits. Its widgets are published under their own names for the run command.
class SimulationPage : public QWidget {
    Q_OBJECT
public:
    SimulationPage(QWidget* parent, MainApp* main_window);

    //! What the "Run Simulation" button (click or Return while focused) calls.
    void set_run_command(std::function<void()> runsim) { runsim_ = std::move(runsim); }

    //! The run's inputs, read through each widget's `get` in the order of the record.
    DesignSettings read_design_settings();

    //! The loaded column picture; null when the file could not be read.
    const QPixmap& column_picture() const { return column_picture_; }

    //! What the line under the status text says: why a run was refused (dark red), or what a
    //! valid run's review found and what it substituted (dark amber).
    enum class ReasonKind { refusal, note };

    //! Shows `reason` on the line under the status text, within its two lines (the whole text
    //! in the tooltip); an empty text hides the line.
    void show_reason(const QString& reason, ReasonKind kind = ReasonKind::refusal);
    ReasonKind reason_kind() const { return reason_kind_; }

    // Input coordination. The minimum reflux ratio is the controlling one.
    ControllingRmin Cal_Input_Rmin(const QString& system, double FComp, const QString& FComp_type,
                          double xD_comp, const QString& xD_type, double TF);
    void change_R_slide_Range(const QString& picked);
    void Change_Rmin();
    void Change_Range();
    void Change_System(const QString& system);
    void Change_System_and_Range(const QString& system);
    void Change_Rmin_and_Range();
    //! The minimum again when the range step moved the feed since the last evaluation; then the
    //! refusal of an earlier run, which was about other inputs, goes.
    void Change_Rmin_after_clamp();
    //! Takes back the refusal reason and the minimum box's red background.
    void clear_refusal();

    //! Every number field's unreported corrections, in the page's field order.
    std::vector<FieldCorrection> take_corrections();
    //! After a user action: says in the reason line what the handlers moved, if anything.
    void report_corrections();

    // Published widgets.
    TaggedCanvas* D_canvas = nullptr;
    QLabel* Info_Label = nullptr;
    StatusLabel* Reason_Label = nullptr; //!< refusal, findings and substitutions of the last run
    Dropdown* sys_select = nullptr;
    NumberInput* QF_set = nullptr;
    Dropdown* QFUnit_set = nullptr;
    NumberInput* FComp_slide = nullptr;
    Dropdown* FCompUnit_set = nullptr;
    NumberInput* TF_slide = nullptr;
    NumberInput* DComp_slide = nullptr;
    Dropdown* DCompUnit_set = nullptr;
    NumberInput* BComp_slide = nullptr;
    Dropdown* BCompUnit_set = nullptr;
    NumberInput* R_slide = nullptr;
    Dropdown* R_slide_Range_set = nullptr;
    ValueDisplay* Rmin_value_Label = nullptr;
    ValueDisplay* R_Range_Type_Label = nullptr;
    ValueDisplay* R_Range_Type_Availability_Label = nullptr;
    NumberInput* f1_slide = nullptr;
    NumberInput* f2_slide = nullptr;
    NumberInput* TS_slide = nullptr;
    Dropdown* FR_ResultUnit_set = nullptr;
    Dropdown* Comp_ResultUnit_set = nullptr;
    FilenameInput* var_sim_name = nullptr;
    QPushButton* start_button = nullptr;

private:
    void show_minimum(const ControllingRmin& minimum);
    void correct_distillate();

    MainApp* main_window_;
    QPixmap column_picture_;
    std::function<void()> runsim_;
    ReasonKind reason_kind_ = ReasonKind::refusal;
    QString minimum_feed_text_; //!< the feed field's text the shown minimum was evaluated for
};

} // namespace fractonix::ui

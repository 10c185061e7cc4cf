#pragma once

#include "design/design_settings.h"

#include <QString>

namespace fractonix::ui {

class TaggedCanvas;

//! What the run command asks of the page it runs for: the inputs as one record, the result
//! name, and the places where a run shows its outcome. The page offers these actions; the
//! command never reaches its fields.
class RunPage {
public:
    virtual ~RunPage() = default;

    //! The run's inputs; reading a number field corrects it first.
    virtual DesignSettings read_design_settings() = 0;
    //! The result name as typed, corrected or not.
    virtual QString typed_result_name() = 0;
    //! Makes the name field show the name a run used instead of what was typed.
    virtual void show_result_name(const QString& name) = 0;
    //! After the first counted run every later run keeps its folder: the name is locked.
    virtual void lock_result_name() = 0;
    //! The status line: its text, background colour and tooltip.
    virtual void show_status(const QString& text, const QString& background, const QString& tooltip) = 0;
    //! The line under the status text; an empty text hides it.
    virtual void show_reason(const QString& reason) = 0;
    //! Whether the last reflux check found the ratio below the minimum reflux ratio.
    virtual void mark_minimum_reflux(bool below_minimum) = 0;
    //! The column picture that a run annotates.
    virtual TaggedCanvas& column_canvas() = 0;
};

} // namespace fractonix::ui

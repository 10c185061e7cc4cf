#pragma once

#include "ui/number_input.h"

#include <QString>

namespace fractonix::ui {

//! Who acted on a corrected value, for the sentence: a run that used it, or the page.
enum class CorrectedBy { run, page };

//! One sentence for the reason line: "Reflux Ratio 'abc' is not a number; the run used the
//! default 1.5." for a value read, "Reflux Ratio moved from 2 to 1.47, the top of the
//! recommended range." for a value its new bounds moved. `range` names the range the bounds
//! belong to ("the recommended range"); empty, the bound is the field's own.
QString correction_sentence(const FieldCorrection& correction, CorrectedBy by,
                            const QString& range = {});

//! The sentence for a result name the run replaced: "Result name 'a b' is not allowed; the run
//! used 'Data'."
QString replaced_name_sentence(const QString& typed, const QString& used);

} // namespace fractonix::ui

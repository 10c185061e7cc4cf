#pragma once

#include "design/economic_optimum.h"
#include "design/reflux_study.h"
#include "results/study_inputs.h"

#include <string>
#include <vector>

namespace fractonix {

//! The header line of a study's CSV, without its line end. A column with a unit carries it in
//! its name: "Dplate_max_mm", "Qc_kW", "D_mol_s". A priced study adds its money columns,
//! "shell_USD" to "TAC_USD_per_yr".
std::string reflux_study_csv_header(bool priced = false);

//! A study as CSV: the inputs it was computed from as "# key: value" comment lines
//! (`study_input_comments`), one header line, then one line per row in the rows' order. Numbers in the
//! shortest text that reads back as the same double, so a row's R can be handed to a design
//! unchanged; a value the design did not reach is an empty field; valid is "true" or "false";
//! the reason is quoted when it holds a comma or a quote. The money columns come when the settings
//! carry a cost basis; a row without a cost leaves them empty. Lines end in "\n".
//! A priced study's optimum, when given, follows the inputs as "# optimum_R: …" lines (R,
//! R_over_Rmin, Na, Dplate_max_mm, Qc_kW, Qr_kW, TAC_USD_per_yr), or one "# optimum: none, …"
//! line with the reason.
std::string reflux_study_csv(const StudyInputs& inputs, const std::vector<RefluxStudyRow>& rows,
                             const EconomicOptimum* optimum = nullptr);

} // namespace fractonix

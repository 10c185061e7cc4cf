#pragma once

#include "design/column_cost.h"
#include "design/design_result.h"
#include "design/design_review.h"
#include "design/design_settings.h"
#include "results/result_conversion.h"

#include <string>

namespace fractonix::cli {

//! What a person needs to see of a valid design without opening the workbook: stages, feed
//! tray, plate diameter, duties, and the products in the run's reporting units. Several lines,
//! each ending with a line break.
std::string design_summary(const DesignSettings& settings, const DesignResult& result,
                           const ConvertedResults& converted);

//! One line per finding of the review, "  warning: …" or "  note: …"; empty without findings.
std::string review_summary(const DesignReview& review);

//! The cost of a priced design: its TAC with capital and energy, or why it is not available,
//! then the basis; each line ending with a line break.
std::string cost_summary(const ColumnCost& cost, const CostBasis& basis);

//! The one line of a design that was refused, with its reason.
std::string invalid_design_summary(const std::string& invalid_reason);

//! One "  Label           text" line of a summary.
std::string summary_row(std::string_view label, const std::string& text);

//! `value` with about four significant digits in plain decimals ("1235", "0.01235"; below
//! 1e-4 in exponent form), for reading rather than for reading back.
std::string readable_number(double value);

} // namespace fractonix::cli

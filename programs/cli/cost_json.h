#pragma once

#include "cli/result_json.h"
#include "design/column_cost.h"
#include "design/cost_basis.h"
#include "design/economic_optimum.h"

namespace fractonix::cli {

//! The cost of one design: "available"; when not, "reason" and "text"; otherwise the
//! temperatures [°C], shell H and D [m], areas [m²], the steam level, the capital items [$],
//! "energy_per_year" and "TAC" [$/yr].
Json cost_json(const ColumnCost& cost);

//! The basis under the keys of a settings file's `cost` record, so that it can be fed back.
Json cost_basis_json(const CostBasis& basis);

//! The optimum: "R", "R_over_Rmin", "Rmin", "Na", "Dplate_max", "Qc", "Qr" and "TAC", then its
//! full "cost" and the "cost_basis". Only for an optimum that was found.
Json optimum_json(const EconomicOptimum& optimum, const CostBasis& basis);

//! The optimum for people: R and R/Rmin, stages, diameter, duties, the TAC with its parts and
//! the basis; several lines, each ending in "\n".
std::string optimum_text(const EconomicOptimum& optimum, const CostBasis& basis);

} // namespace fractonix::cli

#pragma once

#include "properties/binary_system.h"

#include <array>
#include <iosfwd>
#include <vector>

namespace fractonix {

//! Residuals (total balance, MVC balance) at A = (D, B) [mol/s].
std::array<double, 2> Cal_B_D(const std::array<double, 2>& A, double F_mol, double zF, double xD,
                              double xB);

//! (D, B) [mol/s] for bottoms composition xB, solved from (F/2, F/2).
std::array<double, 2> product_flows(double F_mol, double zF, double xD, double xB);

//! What one evaluation of the efficiency stepping leaves behind: the operating-line
//! intersection and the staircase of the real column.
struct StageProfile {
    std::array<double, 2> xint{};
    std::vector<double> xp, yp;
};

//! Steps exactly Na real stages down from xD with the stage-by-stage efficiency correction and
//! returns trial xB minus the last stage's corrected liquid. Replaces `profile`; prints the
//! efficiency applied to each stage on `diagnostics` when given.
double ColumnStages(const BinarySystem& sys, const std::array<double, 1>& xB, double xD, double F,
                    double zF, double q, double R, int Na, StageProfile& profile,
                    std::ostream* diagnostics);

//! The bottoms composition a column of Na real stages reaches, with the profile of one more
//! evaluation at that root and its absolute residual. hybrd from xB_op comes first; when its
//! estimate fails `bottoms_converged`, a bracketed solve between 0 and zF takes over.
struct BottomsSolution {
    double xB;
    double xB_check;
    StageProfile profile;
};

//! Whether a bottoms solve converged: |xB_check| ≤ 1e-9 + 1e-6·|xB|. False for NaN.
bool bottoms_converged(double xB, double xB_check);
BottomsSolution solve_bottoms(const BinarySystem& sys, double xB_op, double xD, double F, double zF,
                              double q, double R, int Na, std::ostream* diagnostics);

} // namespace fractonix

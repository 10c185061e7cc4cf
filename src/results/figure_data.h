#pragma once

#include "design/design_result.h"
#include "properties/binary_system.h"

#include <vector>

namespace fractonix {

//! Points joined in their stored order.
struct Polyline {
    std::vector<double> x, y;
};

//! The curves and segments of the three McCabe-Thiele diagrams of a run (mole fractions of
//! the MVC).
struct McCabeThieleLines {
    Polyline equilibrium;            //!< `xe`/`ye`
    Polyline diagonal;               //!< (0, 0), (0.5, 0.5), (1, 1)
    Polyline q_line;                 //!< (zF, zF) to xint
    Polyline rectifying;             //!< (xD, xD) to xint
    Polyline stripping;              //!< (xB, xB) to xint, the calculated bottoms
    Polyline control_stripping;      //!< (xB_op, xB_op) to xint, the control value
    Polyline min_reflux_rectifying;  //!< (xD, xD) to the pinch, past a tangent point if one sets it
    Polyline min_reflux_stripping;   //!< (xB_op, xB_op) to the pinch
};

//! The equilibrium curve of the run's system: xe_j = j · 0.01 for j = 0 … 100 and
//! ye_j = EquilibriumXY(xe_j, 760 mmHg).
Polyline equilibrium_curve(const BinarySystem& sys);

//! Throws std::invalid_argument, naming the fault, for a result that is not valid or whose
//! staircases and tray profile are empty or mismatched.
void check_figure_input(const DesignResult& result);

//! The lines of a valid result around a ready equilibrium curve; checks the result first.
McCabeThieleLines mccabe_thiele_lines(const DesignResult& result, Polyline equilibrium);

//! The lines of a rated column (design/column_rating.h): its equilibrium curve, diagonal,
//! q-line and both operating lines; the minimum-reflux and control lines stay empty, a rating
//! having neither target. Throws std::invalid_argument for a rating that is not valid or whose
//! staircase is empty.
McCabeThieleLines rated_column_lines(const DesignResult& rated, Polyline equilibrium);

} // namespace fractonix

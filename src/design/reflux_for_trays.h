#pragma once

#include "design/design_result.h"
#include "design/design_settings.h"
#include "design/reflux_study.h"

namespace fractonix {

//! Step of the reflux ratios `reflux_for_trays` tries.
inline constexpr double trays_fit_step = 0.001;

//! The reflux a column of a given number of actual trays needs.
struct TraysFit {
    int trays = 0;            //!< the tray count asked for
    bool found = false;       //!< some ratio up to the page's maximum fits
    bool cancelled = false;   //!< stopped through the control before it finished
    double R = DesignResult::unset; //!< smallest fitting multiple of 0.001, when found
    //! The design at R when found; else the design at the page's maximum, whose Na says how
    //! many trays the most reflux the page allows still needs (not valid: none suffices).
    DesignResult design;
    double Rmin = DesignResult::unset; //!< the controlling minimum the search starts above
    int designs_run = 0;
};

//! The smallest reflux ratio on the 0.001 grid, above the controlling minimum and within the
//! page's range, whose design is valid with at most `trays` actual trays. A coarse scan finds
//! the first fitting point (Na is non-increasing in R in practice; the scan guards the
//! exceptions), then the bracket below it is narrowed down to one step, several points per
//! round when there are several cores.
TraysFit reflux_for_trays(const DesignSettings& settings, int trays,
                          const StudyControl& control = {});

} // namespace fractonix

#pragma once

#include "run/run_outcome.h"

#include <string>

namespace fractonix::ui {

//! How the status line shows a run's outcome on the desktop.
struct StatusLook {
    std::string background;       //!< "white" for a saved run, "yellow" otherwise
    //! "20" for the saving step's failure texts, which is the status label's own font, so the
    //! font looks unchanged; empty: the font is not touched.
    std::string font_description;
};

StatusLook status_look(const RunOutcome& outcome);

} // namespace fractonix::ui

#pragma once

#include "run/run_outcome.h"
#include "run/run_steps.h"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

namespace fractonix {

//! What a run starts from.
struct RunRequest {
    std::string typed_name;        //!< the result name as typed; resolved before any path
    std::filesystem::path base;    //!< where "Results/" goes
    int runcounter = 0;            //!< runs counted since start-up
    //! Reads the inputs, once for the whole run, after the overwrite question is answered.
    std::function<DesignSettings()> read_settings;
};

//! What a run shows between its tables and its files. The desktop closes the previous run's
//! windows and opens this run's here, and may take the figures over; they are saved afterwards.
using PresentResults = std::function<void(ResultFigures& figures, const DesignSettings&,
                                          const DesignResult&, const ConvertedResults&)>;

//! One run, in the order the desktop and the command line share: resolve the result folder
//! (asking before an existing one is replaced, only before the first counted run), check the
//! reflux ratio against the controlling minimum and the inputs against each other, calculate,
//! convert, print "Time: ", build the figures and the tables, present, save. The calculation's
//! diagnostics go to `diagnostics`.
//!
//! Never throws: an error none of the steps handles ends the run with a `failed` outcome that
//! names its stage. Nothing here advances the counter; the outcome says whether the caller does.
RunOutcome run_design(const RunRequest& request, const RunSteps& steps, std::ostream& diagnostics,
                      const PresentResults& present = {});

} // namespace fractonix

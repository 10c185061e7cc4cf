#pragma once

#include "design/cal_design.h"

#include <sstream>
#include <string>

// Runs a design and keeps its diagnostic lines, which some behaviours are observed through.
struct DesignRun {
    fractonix::DesignResult result;
    std::string diagnostics;
};

inline DesignRun run_design(const fractonix::DesignSettings& settings)
{
    std::ostringstream out;
    fractonix::DesignResult result = fractonix::Cal_Design(settings, out);
    return {std::move(result), out.str()};
}

// The page defaults, computed once: the design most tests look at.
inline const DesignRun& default_design()
{
    static const DesignRun run = run_design(fractonix::DesignSettings{});
    return run;
}

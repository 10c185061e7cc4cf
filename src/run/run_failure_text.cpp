/*
 * Builds the two-line status text for a run that an exception ended: a headline chosen by stage
 * with the run number, then the cause cut down to one short line.
 */
#include "run/run_failure_text.h"

#include "numeric/number_text.h"

namespace fractonix {

namespace {

// Longest cause the status line shows; the whole text goes to the tooltip and standard output.
constexpr std::size_t status_cause_limit = 60;

std::string short_cause(const std::string& cause)
{
    // Without a newline find gives npos, and substr then takes the whole cause; a cause that
    // starts with a newline leaves an empty line.
    std::string line = cause.substr(0, cause.find('\n'));
    if (line.empty()) return "unknown cause";
    // The dots count towards the limit: 61 bytes become 57 plus "...", 60 in all.
    if (line.size() > status_cause_limit) line = line.substr(0, status_cause_limit - 3) + "...";
    return line;
}

} // namespace

std::string run_failure_text(RunStage stage, int k, const std::string& cause)
{
    const std::string run = numeric::format_integer(k);
    std::string head;
    switch (stage) {
    case RunStage::checks: head = "Check Error, Run " + run + " Not Started!"; break;
    case RunStage::calculation: head = "Calculation Error, Run " + run + " Not Completed!"; break;
    case RunStage::conversion: head = "Conversion Error, Run " + run + " Not Completed!"; break;
    case RunStage::figures: head = "Plotting Error, Run " + run + " Not Completed!"; break;
    case RunStage::tables: head = "Table Error, Run " + run + " Not Completed!"; break;
    case RunStage::presentation: head = "Display Error, Run " + run + " Not Completed!"; break;
    case RunStage::files: head = "Saving Error, Results of Run " + run + " Not Saved!"; break;
    }
    return head + "\n" + short_cause(cause);
}

} // namespace fractonix

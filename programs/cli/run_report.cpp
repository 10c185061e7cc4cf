#include "cli/run_report.h"

#include "cli/run_summary.h"
#include "numeric/number_text.h"
#include "run/saved_location.h"

#include <ostream>

namespace fractonix::cli {

namespace {

// Status texts hold line breaks for the status label; on a terminal one line reads better.
std::string one_line(std::string text)
{
    for (char& c : text)
        if (c == '\n') c = ' ';
    return text;
}

// Only the first refusal is told: a folder that is kept, else the reflux ratio, else inputs
// that cannot make a column (told as the calculation would have refused them).
void print_refusal(std::ostream& out, const RunOutcome& outcome)
{
    const FolderResolution& folder = *outcome.folder;
    if (outcome.folder_refused) {
        out << one_line(std::string(refusal_text(folder.check)));
        if (folder.check == FolderCheck::refused_exists)
            out << " (" << folder.save_path.string() << "; --overwrite replaces it)";
        out << '\n';
    } else if (outcome.below_minimum) {
        out << "Reflux ratio " << numeric::format_shortest(outcome.settings->R)
            << " is below the minimum reflux ratio " << numeric::format_fixed(outcome.minimum->Rmin, 2)
            << "; run not started\n";
    } else {
        out << invalid_design_summary(outcome.input_reason);
    }
}

void print_saving(std::ostream& out, const RunOutcome& outcome)
{
    out << design_summary(*outcome.settings, *outcome.result, *outcome.converted);
    out << one_line(outcome.text) << '\n';
    for (const std::string& note : outcome.notes) out << "  " << note << '\n';
    if (outcome.counter_advances) out << saved_location_text(outcome.folder->save_path) << '\n';
}

} // namespace

void print_run_outcome(std::ostream& out, const RunOutcome& outcome, const RunOptions& options)
{
    if (outcome.folder && outcome.folder->name.replaced)
        out << "Result name \"" << options.name << "\" cannot name a folder; using \""
            << outcome.folder->name.name << "\"\n";
    switch (outcome.kind) {
    case RunOutcomeKind::refused: print_refusal(out, outcome); return;
    case RunOutcomeKind::invalid: out << invalid_design_summary(outcome.reason); return;
    case RunOutcomeKind::saved:
    case RunOutcomeKind::saved_with_note: print_saving(out, outcome); return;
    case RunOutcomeKind::failed:
        if (outcome.saving) {
            print_saving(out, outcome);
        } else {
            out << one_line(outcome.text) << '\n' << "  " << outcome.reason << '\n';
        }
        return;
    }
}

} // namespace fractonix::cli

#include "ui/run_status_look.h"

namespace fractonix::ui {

StatusLook status_look(const RunOutcome& outcome)
{
    if (outcome.saved()) return {"white", ""};
    const bool saving_fell_short = outcome.saving && !outcome.saving->all_saved;
    return {"yellow", saving_fell_short ? "20" : ""};
}

} // namespace fractonix::ui

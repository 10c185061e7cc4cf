#include "run/run_steps.h"

#include "design/cal_design.h"
#include "properties/binary_system.h"
#include "run/result_saving.h"

#include <qcustomplot.h>

namespace fractonix {

RunSteps standard_run_steps(std::function<bool()> ask_overwrite)
{
    RunSteps steps;
    steps.ask_overwrite = std::move(ask_overwrite);
    steps.calculate = Cal_Design;
    steps.convert = convert_results;
    steps.build_figures = [](const DesignSettings& settings, const DesignResult& result) {
        return build_result_figures(system_by_id(settings.system), result);
    };
    steps.save = save_run_results;
    return steps;
}

} // namespace fractonix

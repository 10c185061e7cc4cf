#include "cli/rmin_command.h"

#include "cli/command_input.h"
#include "cli/result_json.h"
#include "cli/settings_json.h"
#include "design/feed_condition.h"

#include <ostream>

namespace fractonix::cli {

int rmin_command(std::span<const std::string> args, const CommandIO& io)
{
    const DesignSettings s =
        settings_from_json(parse_settings_document(read_settings_operand(args, io.in)));
    const double Rmin =
        Cal_Input_Rmin_Value(s.system, s.FComp, s.FComp_type, s.xD_comp, s.xD_type, s.TF);
    Json out = Json::object();
    out["Rmin"] = number_json(Rmin);
    io.out << out.dump(2) << '\n';
    return 0;
}

} // namespace fractonix::cli

#include "results/study_inputs.h"

#include "numeric/number_text.h"
#include "properties/binary_system.h"

namespace fractonix {

namespace {

std::string number(double value) { return numeric::format_shortest(value); }

std::string comment(const char* key, const std::string& value)
{
    return std::string("# ") + key + ": " + value + '\n';
}

} // namespace

std::string study_input_comments(const StudyInputs& in)
{
    const DesignSettings& s = in.settings;
    // The reporting units are left out: they change no figure of a study.
    const BinarySystem& sys = system_by_id(s.system);
    const std::string file = sys.from_user_file() ? comment("system_file", sys.file_name) +
                                                        comment("system_sha256", sys.sha256)
                                                  : std::string();
    return comment("system", s.system) + file + comment("FRate", number(s.FRate)) +
           comment("FRate_unit", s.FRate_unit) + comment("FComp", number(s.FComp)) +
           comment("FComp_type", s.FComp_type) + comment("TF", number(s.TF)) +
           comment("xD_comp", number(s.xD_comp)) + comment("xD_type", s.xD_type) +
           comment("xB_comp", number(s.xB_comp)) + comment("xB_type", s.xB_type) +
           comment("R", number(s.R)) + comment("f1", number(s.f1)) +
           comment("f2", number(s.f2)) + comment("TS_val", number(s.TS_val)) +
           // A set tray efficiency changes every row; left blank, the correlation's is used.
           (s.Eo_user ? comment("Eo", number(*s.Eo_user)) : std::string()) +
           comment("Rmin", number(in.Rmin)) + comment("pinch", in.pinch);
}

std::string study_inputs_line(const DesignSettings& s)
{
    const std::string dot = " \u00b7 ";
    return s.system + dot + "feed " + number(s.FRate) + ' ' + s.FRate_unit + ", " +
           number(s.FComp) + ' ' + s.FComp_type + ", TF " + number(s.TF) + " \u00b0C" + dot +
           "distillate " + number(s.xD_comp) + ' ' + s.xD_type + dot + "bottoms " +
           number(s.xB_comp) + ' ' + s.xB_type + dot + "page R " + number(s.R) +
           (s.Eo_user ? dot + "tray efficiency " + number(*s.Eo_user) : std::string());
}

} // namespace fractonix

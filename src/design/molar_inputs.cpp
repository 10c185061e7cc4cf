#include "design/molar_inputs.h"

#include "design/feed_condition.h"
#include "properties/mixture.h"

#include <tuple>

namespace fractonix {

MolarInputs molar_inputs(const DesignSettings& s)
{
    const BinarySystem& sys = system_by_id(s.system);
    MolarInputs m;
    m.sys = &sys;
    m.xD = det_mol_comp_L(sys, s.xD_comp, s.xD_type, T_placeholder_C);
    m.xB_op = det_mol_comp_L(sys, s.xB_comp, s.xB_type, T_placeholder_C);
    std::tie(m.zF, m.F) = Cal_x_ndot_L(sys, s.FRate, s.FRate_unit, s.FComp, s.FComp_type, s.TF);
    m.q = Cal_q(sys, m.zF, s.TF);
    return m;
}

} // namespace fractonix

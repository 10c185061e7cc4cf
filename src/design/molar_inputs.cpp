#include "design/molar_inputs.h"

#include "design/feed_condition.h"
#include "properties/mixture.h"


namespace fractonix {

MolarInputs molar_inputs(const DesignSettings& s)
{
    const BinarySystem& sys = system_by_id(s.system);
    MolarInputs m;
    m.sys = &sys;
    m.xD = det_mol_comp_L(sys, s.xD_comp, s.xD_type, T_placeholder_C);
    m.xB_op = det_mol_comp_L(sys, s.xB_comp, s.xB_type, T_placeholder_C);
    const FeedState feed = feed_state(sys, s);
    m.zF = feed.zF;
    m.F = feed.F;
    m.q = feed.q;
    return m;
}

} // namespace fractonix

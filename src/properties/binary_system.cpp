#include "properties/binary_system.h"

#include "numeric/errors.h"

namespace fractonix {

const BinarySystem ethanol_water{ethanol_water_id, ethanol_para, water_para, ethanol_water_para};
const BinarySystem methanol_isopropanol{methanol_isopropanol_id, methanol_para, isopropanol_para,
                                        methanol_isopropanol_para};

const std::array<const BinarySystem*, 2>& all_systems()
{
    static const std::array<const BinarySystem*, 2> systems{&ethanol_water, &methanol_isopropanol};
    return systems;
}

const BinarySystem& system_by_id(std::string_view id)
{
    for (const BinarySystem* s : all_systems())
        if (s->id == id) return *s;
    throw InputError("system", "unknown system \"" + std::string(id) + "\"; expected \"" +
                                   std::string(ethanol_water_id) + "\" or \"" +
                                   std::string(methanol_isopropanol_id) + "\"");
}

} // namespace fractonix

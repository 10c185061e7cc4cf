#pragma once

#include "design/design_settings.h"
#include "properties/binary_system.h"

namespace fractonix {

//! A run's settings on the molar basis every calculation works on: the targets at the placeholder
//! temperature, the feed at its own temperature (or its bubble point, when given by q), and the
//! feed's thermal condition at the column pressure.
struct MolarInputs {
    const BinarySystem* sys = nullptr;
    double xD = 0.0;    //!< molar distillate target
    double xB_op = 0.0; //!< molar bottoms control value
    double zF = 0.0;    //!< molar feed composition
    double F = 0.0;     //!< molar feed flow [mol/s]
    double q = 0.0;     //!< feed thermal condition
};

//! Throws InputError for an unknown system, basis or unit.
MolarInputs molar_inputs(const DesignSettings& s);

} // namespace fractonix

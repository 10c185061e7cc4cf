#pragma once

#include "properties/correlation.h"
#include "properties/result_units.h"

#include <limits>
#include <string>

namespace fractonix {

//! One pure component of a system, its correlations bound to their forms and units.
struct Component {
    static constexpr double unknown = std::numeric_limits<double>::quiet_NaN();

    std::string name;
    std::string CAS;
    double MW = unknown;    //!< molar mass [g/mol]
    double Tc_K = unknown;  //!< critical temperature [K]; unknown for today's two systems
    double Pc_Pa = unknown; //!< critical pressure [Pa]
    double Tb_K = unknown;  //!< normal boiling point as its source states it [K]

    Correlation vapor_pressure;       //!< mmHg
    Correlation liquid_density;       //!< kg/m3
    Correlation heat_of_vaporization; //!< kJ/mol
    Correlation liquid_heat_capacity; //!< J/(mol·K)
    Correlation liquid_viscosity;     //!< cP
    Correlation surface_tension;      //!< dyn/cm

    const Correlation& correlation(PropertyKind kind) const;
    Correlation& correlation(PropertyKind kind);
};

} // namespace fractonix

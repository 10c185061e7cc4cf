#pragma once

#include "design/cost_basis.h"

#include <optional>
#include <string>

namespace fractonix {

//! The inputs of one run, as the simulation page gathers them. Member defaults are the
//! page's defaults, so a default-constructed record is the run a user gets without edits.
struct DesignSettings {
    std::string system = "Ethanol-Water System";
    double FRate = 45.0;                       //!< feed rate, in FRate_unit
    std::string FRate_unit = "L/h";            //!< "L/h", "kg/h", "mol/h" or "kmol/h"
    double FComp = 0.4;                        //!< feed MVC composition, in FComp_type
    std::string FComp_type = "volume fraction";
    double TF = 25.0;                          //!< feed temperature [°C]
    double xD_comp = 0.8;                      //!< distillate MVC composition to reach
    std::string xD_type = "mole fraction";
    double xB_comp = 0.01;                     //!< bottoms MVC composition, control value
    std::string xB_type = "mole fraction";
    double R = 1.5;                            //!< reflux ratio L/D
    double f1 = 0.8;                           //!< fraction of the flooding velocity
    double f2 = 0.9;                           //!< net-area fraction of the cross-section
    double TS_val = 150.0;                     //!< tray spacing [mm]
    //! Overall tray efficiency (fraction, 0.1 to 1) set by the user for every stage; empty
    //! takes the correlation's value.
    std::optional<double> Eo_user;
    std::string Result_FRU = "kmol/h";         //!< flow unit for reporting
    std::string Result_CFT = "mole fraction";  //!< composition basis for reporting
    //! The basis to price the design on; empty asks for no cost, and every output stays as it
    //! is without one.
    std::optional<CostBasis> cost;

    bool operator==(const DesignSettings&) const = default;
};

} // namespace fractonix

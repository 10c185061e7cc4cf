#pragma once

#include <array>
#include <string_view>

namespace fractonix {

//! Constant data of one pure component. Each correlation carries its own temperature
//! constants; they are deliberately not shared across fields.
struct ComponentParameters {
    //! Saturated liquid density A / B^((1 − T/C)^n) · 1000 [kg/m3]; T, C in K.
    std::array<double, 4> rouL;
    //! Molar mass [g/mol].
    double MW;
    //! Liquid heat capacity A + B·T + C·T² + D·T³ + E·T⁴ [J/(mol·K)]; T in K.
    std::array<double, 5> CpL;
    //! Heat of vaporisation A·(1 − T/Tc)^n [kJ/mol]; T, Tc in K.
    std::array<double, 3> lamda;
    //! Antoine vapour pressure 10^(A − B/(T + C)) [mmHg]; T in °C.
    std::array<double, 3> Pvap;
    //! Liquid viscosity 10^(A + B/T + C·T + D·T²) [cP]; T in K.
    std::array<double, 4> visL;
    //! Surface tension A·(1 − T/Tc)^n [dyn/cm]; T, Tc in K.
    std::array<double, 3> SurTen;
};

//! Constant data of one binary system.
struct SystemParameters {
    //! Wilson parameters Λ12 (G12) then Λ21 (G21), dimensionless, temperature independent.
    std::array<double, 2> Wilson;
    //! Short label of component 1, the more-volatile component.
    std::string_view MVC;
};

extern const ComponentParameters methanol_para;
extern const ComponentParameters isopropanol_para;
extern const ComponentParameters ethanol_para;
extern const ComponentParameters water_para;

extern const SystemParameters ethanol_water_para;
extern const SystemParameters methanol_isopropanol_para;

//! The component's critical temperature [K]: the smallest of the critical temperatures its
//! correlations carry (`rouL`'s C, `lamda`'s and `SurTen`'s Tc), where the first of them fails.
double critical_temperature_K(const ComponentParameters& c);

} // namespace fractonix

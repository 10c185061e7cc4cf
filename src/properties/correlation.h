#pragma once

#include <array>
#include <cmath>
#include <limits>

namespace fractonix {

//! Coefficients of one correlation in the order its form names them (correlation_forms.h);
//! unused entries stay 0.
using Coefficients = std::array<double, 8>;

//! A form's equation, evaluated at T in the correlation's own temperature unit.
using FormEquation = double (*)(const Coefficients& c, double T);

//! One pure-component correlation, bound once when its system is made: the form's equation,
//! its coefficients, the shift from °C to the form's temperature unit and the factor from the
//! form's result unit to the engine's. Evaluating it is one indirect call, no lookup.
struct Correlation {
    FormEquation equation = nullptr;
    //! ∫ Y dT in the form's own units, where the form has a closed antiderivative; otherwise
    //! null and the integral is taken by quadrature.
    FormEquation antiderivative = nullptr;
    Coefficients c{};
    double T_shift = 0.0;  //!< added to a temperature in °C: 273.15 for kelvin forms, 0 for °C
    double factor = 1.0;   //!< result unit → engine unit (mmHg, kg/m3, kJ/mol, J/(mol·K), cP, dyn/cm)
    //! Stated range of validity [K]; NaN where the source states none.
    double Tmin_K = std::numeric_limits<double>::quiet_NaN();
    double Tmax_K = std::numeric_limits<double>::quiet_NaN();

    //! Value at T_C [°C] in the engine's unit.
    double operator()(double T_C) const { return equation(c, T_C + T_shift) * factor; }

    //! ∫ Y dT from T1_K to T2_K [K], in the engine's unit times K.
    double integral_K(double T1_K, double T2_K) const;

    bool has_range() const { return !std::isnan(Tmin_K) && !std::isnan(Tmax_K); }
};

} // namespace fractonix

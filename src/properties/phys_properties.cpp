#include "properties/phys_properties.h"

#include <cmath>

namespace fractonix {

namespace {

double liquid_density(const ComponentParameters& c, double T_K)
{
    const auto& [A, B, C, n] = c.rouL;
    const double e = std::pow(1.0 - T_K / C, n);
    return A / std::pow(B, e) * 1000.0;
}

double vapour_density(const ComponentParameters& c, double T_K, double P_mmHg)
{
    const double P_atm = P_mmHg / P_standard_mmHg;
    return P_atm / (R_gas_m3atm_molK * T_K) * c.MW / 1000.0;
}

double critical_power_law(const std::array<double, 3>& c, double T_K)
{
    const auto& [A, Tc, n] = c;
    return A * std::pow(1.0 - T_K / Tc, n);
}

double antoine(const ComponentParameters& c, double T_C)
{
    const auto& [A, B, C] = c.Pvap;
    return std::pow(10.0, A - B / (T_C + C));
}

double viscosity(const ComponentParameters& c, double T_K)
{
    const auto& [A, B, C, D] = c.visL;
    return std::pow(10.0, A + B / T_K + C * T_K + D * (T_K * T_K));
}

} // namespace

std::pair<double, double> Phys_properties::Wilson(double x) const
{
    const double G12 = Sys_para.Wilson[0];
    const double G21 = Sys_para.Wilson[1];
    const double x1 = x;
    const double x2 = 1.0 - x;
    const double S1 = x1 + x2 * G12;
    const double S2 = x2 + x1 * G21;
    const double t = G12 / S1 - G21 / S2;
    return {std::exp(-std::log(S1) + x2 * t), std::exp(-std::log(S2) - x1 * t)};
}

std::pair<double, double> Phys_properties::LiqDensity() const
{
    return {liquid_density(Comp1_para, T_K()), liquid_density(Comp2_para, T_K())};
}

std::pair<double, double> Phys_properties::VapDensity(double P_mmHg) const
{
    return {vapour_density(Comp1_para, T_K(), P_mmHg), vapour_density(Comp2_para, T_K(), P_mmHg)};
}

std::pair<double, double> Phys_properties::HeatVaporization() const
{
    return {critical_power_law(Comp1_para.lamda, T_K()), critical_power_law(Comp2_para.lamda, T_K())};
}

std::pair<double, double> Phys_properties::VaporPressure() const
{
    return {antoine(Comp1_para, T), antoine(Comp2_para, T)};
}

std::pair<double, double> Phys_properties::LiqViscosity() const
{
    return {viscosity(Comp1_para, T_K()), viscosity(Comp2_para, T_K())};
}

std::pair<double, double> Phys_properties::SurfaceTension() const
{
    return {critical_power_law(Comp1_para.SurTen, T_K()), critical_power_law(Comp2_para.SurTen, T_K())};
}

} // namespace fractonix

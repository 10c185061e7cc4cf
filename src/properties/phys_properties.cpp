#include "properties/phys_properties.h"

#include <cmath>

namespace fractonix {

namespace {

double vapour_density(const Component& c, double T_K, double P_mmHg)
{
    const double P_atm = P_mmHg / 760.0;
    return P_atm / (R_gas_m3atm_molK * T_K) * c.MW / 1000.0;
}

} // namespace

std::pair<double, double> Phys_properties::Wilson(double x) const
{
    double G12 = 0.0, G21 = 0.0;
    switch (Sys_para.model) {
    case ActivityModel::ideal: return {1.0, 1.0};
    case ActivityModel::wilson_constant:
        G12 = Sys_para.Lambda[0];
        G21 = Sys_para.Lambda[1];
        break;
    case ActivityModel::wilson_T: {
        const auto& [a12, a21, b12, b21] = Sys_para.wilson_ab;
        G12 = std::exp(a12 + b12 / T_K());
        G21 = std::exp(a21 + b21 / T_K());
        break;
    }
    }
    const double x1 = x;
    const double x2 = 1.0 - x;
    const double S1 = x1 + x2 * G12;
    const double S2 = x2 + x1 * G21;
    const double t = G12 / S1 - G21 / S2;
    return {std::exp(-std::log(S1) + x2 * t), std::exp(-std::log(S2) - x1 * t)};
}

std::pair<double, double> Phys_properties::LiqDensity() const
{
    return {Comp1_para.liquid_density(T), Comp2_para.liquid_density(T)};
}

std::pair<double, double> Phys_properties::VapDensity(double P) const
{
    return {vapour_density(Comp1_para, T_K(), P), vapour_density(Comp2_para, T_K(), P)};
}

std::pair<double, double> Phys_properties::HeatVaporization() const
{
    return {Comp1_para.heat_of_vaporization(T), Comp2_para.heat_of_vaporization(T)};
}

std::pair<double, double> Phys_properties::VaporPressure() const
{
    return {Comp1_para.vapor_pressure(T), Comp2_para.vapor_pressure(T)};
}

std::pair<double, double> Phys_properties::LiqViscosity() const
{
    return {Comp1_para.liquid_viscosity(T), Comp2_para.liquid_viscosity(T)};
}

std::pair<double, double> Phys_properties::SurfaceTension() const
{
    return {Comp1_para.surface_tension(T), Comp2_para.surface_tension(T)};
}

} // namespace fractonix

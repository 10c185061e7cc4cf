#include "properties/component_parameters.h"

#include <algorithm>

namespace fractonix {

// Units and temperature basis of the data sets below, as the correlations in phys_properties.cpp
// use them (component_parameters.h gives each form):
//   rouL    saturated liquid density A / B^((1 − T/C)^n), in g/cm3 before the ×1000 to kg/m3;
//           T and C in K
//   MW      molar mass, g/mol
//   CpL     liquid heat capacity A + B·T + C·T² + D·T³ + E·T⁴, J/(mol·K); T in K
//   lamda   heat of vaporisation A·(1 − T/Tc)^n, kJ/mol; T and Tc in K
//   Pvap    Antoine log10 Psat = A − B/(T + C), Psat in mmHg; T in °C
//   visL    liquid viscosity log10 μ = A + B/T + C·T + D·T², μ in cP; T in K
//   SurTen  surface tension A·(1 − T/Tc)^n, dyn/cm; T and Tc in K
// The source of these coefficients was not recorded with them. They are kept as they are for
// continuity with the program's earlier results.

// Methanol. The density's C (508.31 K) is isopropanol's critical temperature and isopropanol's
// (512.58 K) is methanol's; the heat of vaporisation and surface tension use each component's own.
const ComponentParameters methanol_para{
    .rouL = {0.26785, 0.26475, 508.31, 0.243},
    .MW = 32.04,
    .CpL = {40.152, 0.31046, -0.0010291, 1.4598e-06, 0},
    .lamda = {52.7227, 512.58, 0.377},
    .Pvap = {7.87863, 1473.11, 230.0},
    .visL = {-5.09784545205327, 825.291050196868, 0.0106572138535414, -1.25769422582265e-05},
    .SurTen = {44.3562723109448, 512.58, 0.8},
};

// Isopropanol (2-propanol).
const ComponentParameters isopropanol_para{
    .rouL = {0.27197, 0.27192, 512.58, 0.2331},
    .MW = 60.1,
    .CpL = {72.525, 0.79553, -0.002633, 3.6498e-06, 0},
    .lamda = {58.9824, 508.31, 0.326},
    .Pvap = {6.6604, 813.055, 132.93},
    .visL = {-7.46805518736289, 1546.37084290551, 0.0121313076217598, -1.15802331708398e-05},
    .SurTen = {42.4112326234903, 508.31, 0.8},
};

// Ethanol.
const ComponentParameters ethanol_para{
    .rouL = {0.276, 0.276682673878301, 516.25, 0.2367},
    .MW = 46,
    .CpL = {238.308038502899, -2.38064232646184, 0.0133170564597485, -3.19962372614431e-05,
            3.15051120535816e-08},
    .lamda = {60.80360007232, 516.25, 0.38},
    .Pvap = {8.13483752001364, 1662.48418828713, 238.131130005114},
    .visL = {-3.19704296163865, 740.842587280764, 0.00462910023228339, -7.17154963859033e-06},
    .SurTen = {43.8068967433211, 516.25, 0.8},
};

// Water.
const ComponentParameters water_para{
    .rouL = {0.325, 0.27, 647.13, 0.23},
    .MW = 18,
    .CpL = {-22.4170167713592, 0.876972155520207, -0.00257039287293562, 2.48383325796128e-06, 0},
    .lamda = {54, 647.13, 0.34},
    .Pvap = {8.05572952535223, 1723.64251152938, 233.076427486302},
    .visL = {-11.6224767105396, 1948.96319239153, 0.0216414289178841, -1.59901179038427e-05},
    .SurTen = {134.833602882584, 647.13, 1},
};

// Wilson parameters Λ12, Λ21: dimensionless, taken as independent of temperature; source not
// recorded. With these the ethanol-water azeotrope falls at 0.912–0.913 mole fraction ethanol,
// above the measured 0.894 at 760 mmHg (the user guide's known limits).
const SystemParameters ethanol_water_para{.Wilson = {0.1388, 0.9296}, .MVC = "EtOH"};
const SystemParameters methanol_isopropanol_para{.Wilson = {1.689, 0.5445}, .MVC = "MeOH"};

double critical_temperature_K(const ComponentParameters& c)
{
    return std::min({c.rouL[2], c.lamda[1], c.SurTen[1]});
}

} // namespace fractonix

#include "design/staircase.h"
#include "design_fixture.h"
#include "equilibrium/vle.h"
#include "numeric/number_text.h"
#include "properties/mixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fractonix;

TEST(CalDesign, DefaultPageInputsGiveAConsistentColumn)
{
    const DesignResult& r = default_design().result;
    ASSERT_TRUE(r.valid) << r.invalid_reason;
    EXPECT_EQ(r.MVC, "EtOH");
    EXPECT_EQ(r.xD, 0.8);
    EXPECT_EQ(r.xB_op, 0.01);
    EXPECT_NEAR(r.zF, 0.168640, 5e-7);
    EXPECT_NEAR(r.F, 0.507256, 5e-7);
    EXPECT_GT(r.q, 1.0); // a feed at 25 °C is below its bubble point

    // Mass balances close.
    EXPECT_NEAR(r.D + r.B, r.F, 1e-9 * r.F);
    EXPECT_NEAR(r.D * r.xD + r.B * r.xB, r.F * r.zF, 1e-9 * r.F * r.zF);
    EXPECT_DOUBLE_EQ(r.V, r.L + r.D);
    EXPECT_DOUBLE_EQ(r.Lb, r.L + r.q * r.F);

    // Staircases and the stage profile hold together.
    const std::size_t Na = static_cast<std::size_t>(r.Na);
    EXPECT_EQ(r.Na, actual_stages(r.Nequil, r.Eo));
    EXPECT_EQ(r.xp.size(), 2 * Na + 1);
    EXPECT_EQ(r.yp.size(), 2 * Na + 1);
    EXPECT_EQ(r.xpe.size(), 2u * r.Nequil + 1);
    ASSERT_EQ(r.xT.size(), Na);
    EXPECT_EQ(r.yT.front(), r.xD);
    EXPECT_EQ(std::fabs(r.xT.back() - r.xB), r.xB_check);
    EXPECT_LE(r.xpe_after.back(), r.xB);
    for (std::size_t k = 0; k < Na; ++k) EXPECT_EQ(r.TT[k], BP(ethanol_water, r.xT[k]));
    // Tray 1's temperature is the bubble point of its corrected liquid, not the dew point of xD.
    EXPECT_GT(std::fabs(r.TT[0] - EquilibriumYX(ethanol_water, r.xD)[0]), 1e-6);

    EXPECT_GE(r.FTray, 1);
    EXPECT_LE(r.FTray, r.Na);
    EXPECT_EQ(r.Li.size(), Na);
    EXPECT_EQ(r.Dplate.size(), Na);
    EXPECT_GT(r.Qr, 0.0);
    EXPECT_GT(r.Qc, 0.0);
    const std::string& printed = default_design().diagnostics;
    const std::string last_line = "xB_check: " + numeric::format_shortest(r.xB_check) + "\n";
    EXPECT_EQ(printed.substr(printed.size() - last_line.size()), last_line);
}

TEST(CalDesign, MassFractionTargetsBecomeMolarThroughMolarMassesAlone)
{
    DesignSettings s;
    s.xD_type = "mass fraction";
    s.xD_comp = 0.85;
    s.xB_type = "mass fraction";
    s.xB_comp = 0.02;
    const DesignResult r = run_design(s).result;
    EXPECT_EQ(r.xD, mass_to_mol(ethanol_water, 0.85));
    EXPECT_EQ(r.xB_op, mass_to_mol(ethanol_water, 0.02));
    EXPECT_TRUE(r.valid) << r.invalid_reason;
}

TEST(CalDesign, UnusableSettingsAreInvalidWithAReason)
{
    struct Case {
        const char* what;
        DesignSettings settings;
        const char* reason_part;
    };
    DesignSettings below_minimum; // R below the minimum reflux pinches the staircase
    below_minimum.R = 0.5;
    DesignSettings pure_top;
    pure_top.system = "Methanol-Isopropanol System";
    pure_top.xD_comp = 1;
    DesignSettings inverted;
    inverted.xD_comp = 0.5;
    inverted.xB_comp = 0.5;
    DesignSettings saturated; // feed exactly at its bubble point
    saturated.FComp_type = "mole fraction";
    saturated.FComp = 0.3;
    saturated.TF = bubble_point_from_75C(ethanol_water, 0.3);

    const Case cases[] = {
        {"R below Rmin", below_minimum, "did not reach"},
        {"distillate of 1", pure_top, "1 or more"},
        {"distillate not above bottoms", inverted, "not above"},
        {"q = 1", saturated, "q = 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DesignResult r = run_design(c.settings).result;
        EXPECT_FALSE(r.valid);
        EXPECT_NE(r.invalid_reason.find(c.reason_part), std::string::npos) << r.invalid_reason;
        EXPECT_TRUE(r.xT.empty());
        EXPECT_TRUE(std::isnan(r.Qc));
    }
}

TEST(CalDesign, ValidityTestTable)
{
    DesignResult good;
    good.xD = 0.8;
    good.xB_check = 0.01; // a poor but numeric check passes
    good.B = good.D = good.L = good.V = good.Lb = 1.0;
    good.Vb = 0.0; // zero passes
    EXPECT_EQ(validity_problem(good), "");

    auto with = [&good](auto change) {
        DesignResult r = good;
        change(r);
        return validity_problem(r);
    };
    EXPECT_NE(with([](DesignResult& r) { r.xB_check = std::nan(""); }), "");
    EXPECT_NE(with([](DesignResult& r) { r.xD = 1.0; }), "");
    EXPECT_NE(with([](DesignResult& r) { r.Vb = -1e-9; }).find("Vb"), std::string::npos);
    EXPECT_NE(with([](DesignResult& r) { r.B = -0.1; }).find("B is negative"), std::string::npos);
}

TEST(CalDesign, EfficiencyAndCountComeFromTheControlStaircase)
{
    const DesignResult& r = default_design().result;
    const Staircase count = equilibrium_staircase(ethanol_water, r.xD, r.xB_op, 1.5, r.xint);
    EXPECT_EQ(r.Nequil, count.steps);
    EXPECT_EQ(r.xpe, count.x);
    EXPECT_NE(r.xpe_after, r.xpe); // the calculated bottoms differ from the control value
}

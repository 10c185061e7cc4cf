#include "design/feed_condition.h"
#include "equilibrium/vle.h"
#include "numeric/errors.h"
#include "properties/mixture.h"

#include <gtest/gtest.h>

using namespace fractonix;

TEST(FeedCondition, ColdFeedAboveOneHotFeedBelowOneBubblePointExactlyOne)
{
    for (const BinarySystem* sys : builtin_systems()) {
        const double zF = 0.3;
        const double TbF = bubble_point_from_75C(*sys, zF);
        SCOPED_TRACE(sys->id);
        EXPECT_GT(Cal_q(*sys, zF, TbF - 30), 1.0);
        EXPECT_LT(Cal_q(*sys, zF, TbF + 10), 1.0);
        EXPECT_EQ(Cal_q(*sys, zF, TbF), 1.0);
    }
}

TEST(FeedCondition, AColderFeedNeedsMoreHeat)
{
    const double zF = 0.2;
    EXPECT_GT(Cal_q(ethanol_water, zF, 25), Cal_q(ethanol_water, zF, 45));
    EXPECT_GT(Cal_q(ethanol_water, zF, 45), 1.0);
}

TEST(MinimumReflux, PinchLiesOnTheCurveTheQLineAndTheMinimumRectifyingLine)
{
    for (const BinarySystem* sys : builtin_systems()) {
        SCOPED_TRACE(sys->id);
        const double zF = 0.3, xD = 0.8;
        const double q = Cal_q(*sys, zF, 40);
        const auto [Rmin, xp, yp] = Cal_Rmin(*sys, q, zF, xD);
        EXPECT_NEAR(yp, EquilibriumXY(*sys, xp), 1e-8);
        EXPECT_NEAR(yp, (q * xp - zF) / (q - 1), 1e-8);
        EXPECT_NEAR(Rmin / (Rmin + 1) * xp + xD / (Rmin + 1), yp, 1e-9);
    }
}

TEST(MinimumReflux, SlopeOfPointSixMeansRatioOnePointFive)
{
    // A q-line of slope 2 through the equilibrium point above x = 0.3 puts the pinch there; a
    // distillate chosen so the line from (xD, xD) through it has slope 0.6 gives 0.6/0.4.
    const BinarySystem& sys = methanol_isopropanol;
    const double xp = 0.3, yp = EquilibriumXY(sys, xp);
    const double xD = (yp - 0.6 * xp) / (1 - 0.6); // slope (xD − yp)/(xD − xp) = 0.6
    const double q = 2.0;
    const double zF = 2.0 * xp - yp; // y = q/(q − 1)·x − zF/(q − 1) passes (xp, yp)
    const auto result = Cal_Rmin(sys, q, zF, xD);
    EXPECT_NEAR(result.xpinch, xp, 1e-6);
    EXPECT_NEAR(result.Rmin, 1.5, 1e-5);
}

TEST(MinimumReflux, PageValuesInAnyBasis)
{
    const double mole = Cal_Input_Rmin_Value("Ethanol-Water System", 0.4, "volume fraction", 0.8,
                                             "mole fraction", 25);
    const double mass = Cal_Input_Rmin_Value("Ethanol-Water System", 0.4, "volume fraction",
                                             mol_to_mass(ethanol_water, 0.8), "mass fraction", 25);
    EXPECT_NEAR(mass, mole, 1e-9);
    // The distillate is converted at 80 °C whatever the feed temperature: a volume-fraction
    // distillate gives the molar value at 80 °C.
    const double xD_vol80 = mol_to_vol_L(ethanol_water, 0.8, 80);
    EXPECT_NEAR(Cal_Input_Rmin_Value("Ethanol-Water System", 0.4, "volume fraction", xD_vol80,
                                     "volume fraction", 25),
                mole, 1e-9);
    EXPECT_NE(Cal_Input_Rmin_Value("Methanol-Isopropanol System", 0.4, "volume fraction", 0.8,
                                   "mole fraction", 25),
              mole);
    EXPECT_THROW(Cal_Input_Rmin_Value("Water", 0.4, "volume fraction", 0.8, "mole fraction", 25),
                 InputError);
    EXPECT_THROW(Cal_Input_Rmin_Value("Ethanol-Water System", 0.4, "vol", 0.8, "mole fraction", 25),
                 InputError);
}

#include "design/cal_design.h"
#include "equilibrium/vle.h"
#include "results/figure_data.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace fractonix;

namespace {
DesignResult design(const DesignSettings& s)
{
    std::ostringstream diagnostics;
    return Cal_Design(s, diagnostics);
}
} // namespace

TEST(FigureTwo, MinimumRefluxLinesRunThroughTheTangentPointToTheQLine)
{
    const DesignResult r = design(DesignSettings{});
    ASSERT_EQ(r.pinch, "tangent");
    const McCabeThieleLines lines = mccabe_thiele_lines(r, {});
    const Polyline& rect = lines.min_reflux_rectifying;
    const Polyline& strip = lines.min_reflux_stripping;
    EXPECT_EQ(rect.x, (std::vector<double>{r.xD, r.xtangent, r.xpinch}));
    EXPECT_EQ(rect.y, (std::vector<double>{r.xD, r.ytangent, r.ypinch}));
    EXPECT_EQ(strip.x, (std::vector<double>{r.xB_op, r.xpinch}));
    EXPECT_EQ(strip.y, (std::vector<double>{r.xB_op, r.ypinch}));
    // The corner lies on the q-line, and the rectifying line touches the curve but never
    // rises above it, as the feed-pinch line of old did between x = 0.3 and 0.75.
    EXPECT_NEAR(r.ypinch, (r.q * r.xpinch - r.zF) / (r.q - 1), 1e-12);
    const double m = (r.xD - r.ypinch) / (r.xD - r.xpinch);
    EXPECT_NEAR(r.xD - m * (r.xD - r.xtangent), r.ytangent, 1e-9);
    for (int i = 0; i <= 400; ++i) {
        const double x = r.xpinch + (r.xD - r.xpinch) * i / 400;
        EXPECT_LE(r.xD - m * (r.xD - x), EquilibriumXY(ethanol_water, x) + 1e-9) << "x = " << x;
    }
}

TEST(FigureTwo, AFeedPinchKeepsItsTwoPointLines)
{
    DesignSettings s;
    s.system = "Methanol-Isopropanol System";
    const DesignResult r = design(s);
    ASSERT_TRUE(r.valid) << r.invalid_reason;
    ASSERT_EQ(r.pinch, "feed");
    const McCabeThieleLines lines = mccabe_thiele_lines(r, {});
    EXPECT_EQ(lines.min_reflux_rectifying.x, (std::vector<double>{r.xD, r.xpinch}));
    EXPECT_EQ(lines.min_reflux_stripping.x, (std::vector<double>{r.xB_op, r.xpinch}));
}

#include "design/column_stages.h"
#include "design_fixture.h"
#include "properties/mixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace fractonix;

namespace {

bool all_finite(const std::vector<double>& values)
{
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

DesignSettings random_settings(std::mt19937& rng)
{
    auto pick = [&rng](double lo, double hi) {
        // Bounds themselves are drawn often: extremes are where designs break.
        const int mode = std::uniform_int_distribution<int>(0, 5)(rng);
        if (mode == 0) return lo;
        if (mode == 1) return hi;
        return std::uniform_real_distribution<double>(lo, hi)(rng);
    };
    auto choose = [&rng](auto const& list) {
        return std::string(list[std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(rng)]);
    };
    DesignSettings s;
    s.system = choose(std::array{"Ethanol-Water System", "Methanol-Isopropanol System"});
    s.FRate = std::round(pick(0, 10000000));
    s.FRate_unit = choose(flow_units);
    s.FComp = pick(0.1, 0.8);
    s.FComp_type = choose(composition_bases);
    s.TF = std::round(pick(20, 90));
    s.xD_type = choose(std::array{"mole fraction", "mass fraction"});
    const bool ethanol = s.system == "Ethanol-Water System";
    s.xD_comp = pick(0.5, ethanol ? (s.xD_type == "mass fraction" ? 0.91 : 0.8) : 1.0);
    s.xB_type = choose(std::array{"mole fraction", "mass fraction"});
    s.xB_comp = pick(0.0, 0.5);
    s.R = pick(0.5, 5);
    s.f1 = pick(0.65, 0.9);
    s.f2 = pick(0.85, 0.95);
    s.TS_val = std::round(pick(150, 915));
    s.Result_FRU = choose(flow_units);
    s.Result_CFT = choose(composition_bases);
    return s;
}

} // namespace

TEST(Robustness, EveryDesignReturnsFiniteNumbersOrAReason)
{
    std::mt19937 rng(20261215);
    int valid = 0;
    for (int i = 0; i < 300; ++i) {
        const DesignSettings s = random_settings(rng);
        SCOPED_TRACE(testing::Message() << "case " << i << ": " << s.system << " F=" << s.FRate
                                        << s.FRate_unit << " z=" << s.FComp << s.FComp_type
                                        << " TF=" << s.TF << " xD=" << s.xD_comp << s.xD_type
                                        << " xB=" << s.xB_comp << s.xB_type << " R=" << s.R);
        const DesignResult r = run_design(s).result;
        if (!r.valid) {
            EXPECT_FALSE(r.invalid_reason.empty());
            continue;
        }
        ++valid;
        EXPECT_TRUE(r.invalid_reason.empty());
        EXPECT_TRUE(all_finite({r.xD, r.xB_op, r.zF, r.F, r.q, r.Rmin, r.Eo, r.xB, r.D, r.B, r.L,
                                r.V, r.Lb, r.Vb, r.Qc, r.Qr, r.xB_check}));
        EXPECT_TRUE(all_finite(r.xT) && all_finite(r.yT) && all_finite(r.TT) &&
                    all_finite(r.Li) && all_finite(r.Vi));
        // A zero feed gives zero flows and no diameter; every other diameter is a number.
        if (r.F > 0) {
            EXPECT_TRUE(std::isfinite(r.Dplate_max));
        }
        EXPECT_GE(r.Na, 1);
        EXPECT_TRUE(r.FTray >= 1 && r.FTray <= r.Na);
        EXPECT_TRUE(bottoms_converged(r.xB, r.xB_check)) << r.xB_check;
        EXPECT_GT(s.R, r.Rmin);
        EXPECT_EQ(r.xp.size(), 2u * r.Na + 1);
    }
    EXPECT_GT(valid, 30); // the sweep must exercise the full sequence, not only rejections
}

TEST(Robustness, NearTheMinimumRefluxItStillReturns)
{
    for (const char* system : {"Ethanol-Water System", "Methanol-Isopropanol System"}) {
        DesignSettings s;
        s.system = system;
        s.xD_comp = 0.8;
        const double Rmin = run_design(s).result.Rmin;
        for (double factor : {0.999, 1.0, 1.001, 1.01, 1.05}) {
            s.R = Rmin * factor;
            const DesignResult r = run_design(s).result;
            SCOPED_TRACE(testing::Message() << system << " R/Rmin=" << factor);
            EXPECT_TRUE(r.valid || !r.invalid_reason.empty());
            if (factor < 1.0) {
                EXPECT_FALSE(r.valid);
            }
        }
    }
}

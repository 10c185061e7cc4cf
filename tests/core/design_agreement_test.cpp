// Designs pinned to the last bit. Every number of these designs was recorded before the
// optional tray efficiency existed; with the efficiency left empty they must not move at all.
#include "design_fingerprint.h"
#include "design_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

using namespace fractonix;

namespace {

struct PinnedDesign {
    const char* what;
    std::function<void(DesignSettings&)> change;
    std::uint64_t fingerprint;
    int Na;
};

const PinnedDesign pinned_designs[] = {
    {"page defaults", [](DesignSettings&) {}, 0xd81fe660b2c35477u, 24},
    {"methanol-isopropanol defaults",
     [](DesignSettings& s) { s.system = "Methanol-Isopropanol System"; }, 0x7f9bdfa913b65e78u, 25},
    {"methanol-isopropanol, sharp split",
     [](DesignSettings& s) {
         s.system = "Methanol-Isopropanol System";
         s.xD_comp = 0.95;
         s.xB_comp = 0.02;
         s.FComp = 0.5;
         s.R = 1.723;
     },
     0xb9204d35e65b7322u, 26},
    {"ethanol-water on a mass basis, warm feed",
     [](DesignSettings& s) {
         s.xD_comp = 0.9;
         s.xD_type = "mass fraction";
         s.FComp = 0.3;
         s.FComp_type = "mass fraction";
         s.TF = 60;
         s.xB_comp = 0.02;
         s.xB_type = "mass fraction";
         s.R = 2.356;
     },
     0xcdf6f5385925308au, 14},
    {"bottoms solve finished in a bracket",
     [](DesignSettings& s) {
         s.FRate = 11656;
         s.FRate_unit = "kg/h";
         s.FComp = 0.25;
         s.FComp_type = "mole fraction";
         s.TF = 42;
         s.xD_comp = 0.689;
         s.xB_comp = 0.247;
         s.R = 2.04;
         s.f1 = 0.9;
         s.f2 = 0.914;
         s.TS_val = 490;
     },
     0xcfbbd45714df784eu, 6},
    {"large reflux, kmol/h feed, wide spacing",
     [](DesignSettings& s) {
         s.FRate = 120;
         s.FRate_unit = "kmol/h";
         s.FComp = 0.25;
         s.FComp_type = "mole fraction";
         s.TF = 85;
         s.R = 4.5;
         s.TS_val = 600;
     },
     0x774ec0e3eb2deff2u, 15},
    {"refused below the minimum", [](DesignSettings& s) { s.R = 0.95; }, 0x59107ddd7cba4aa9u, 0},
};

} // namespace

TEST(DesignAgreement, DesignsWithoutATrayEfficiencyAreUnchangedToTheLastBit)
{
    for (const PinnedDesign& p : pinned_designs) {
        SCOPED_TRACE(p.what);
        DesignSettings s;
        p.change(s);
        const DesignResult r = run_design(s).result;
        EXPECT_EQ(r.Na, p.Na);
        EXPECT_EQ(DesignFingerprint(r).value(), p.fingerprint)
            << std::hex << "0x" << DesignFingerprint(r).value();
    }
}

// Rating an existing column: what it makes for a given stage count, feed stage and distillate.
#include "design/column_rating.h"
#include "design_fixture.h"
#include "numeric/errors.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fractonix;

namespace {

DesignSettings methanol_defaults()
{
    DesignSettings s;
    s.system = "Methanol-Isopropanol System";
    return s;
}

// The first stage whose liquid is at or below the operating-line intersection: where the
// design's stepping changes line.
int feed_stage_of_profile(const DesignResult& d)
{
    for (std::size_t k = 0; k < d.xT.size(); ++k)
        if (d.xT[k] <= d.xint[0]) return static_cast<int>(k) + 1;
    return d.Na;
}

ColumnRating column_of(const DesignResult& d) { return {d.Na, feed_stage_of_profile(d), d.D}; }

} // namespace

TEST(ColumnRating, RatingADesignsOwnColumnGivesTheDesignBack)
{
    DesignSettings set_efficiency;
    set_efficiency.Eo_user = 0.7;
    struct Case {
        const char* what;
        DesignSettings settings;
    };
    for (const Case& c : {Case{"ethanol-water defaults", DesignSettings{}},
                          Case{"methanol-isopropanol defaults", methanol_defaults()},
                          Case{"tray efficiency set to 0.7", set_efficiency}}) {
        SCOPED_TRACE(c.what);
        const DesignResult design = run_design(c.settings).result;
        ASSERT_TRUE(design.valid);
        const DesignResult rated = rate_column(c.settings, column_of(design));
        ASSERT_TRUE(rated.valid) << rated.invalid_reason;
        EXPECT_NEAR(rated.xD, design.xD, 1e-6);
        EXPECT_NEAR(rated.xB, design.xB, 1e-6);
        ASSERT_EQ(rated.xT.size(), design.xT.size());
        for (std::size_t k = 0; k < design.xT.size(); ++k) {
            EXPECT_NEAR(rated.xT[k], design.xT[k], 1e-6) << "stage " << k + 1;
            EXPECT_NEAR(rated.yT[k], design.yT[k], 1e-6) << "stage " << k + 1;
        }
        EXPECT_NEAR(rated.Eo, design.Eo, 1e-6);
        EXPECT_EQ(rated.Eo_set, design.Eo_set);
        EXPECT_EQ(rated.FTray, feed_stage_of_profile(design));
    }
}

TEST(ColumnRating, TheRatedColumnClosesItsBalanceAndCarriesADesignsHardware)
{
    const DesignResult design = default_design().result;
    const DesignResult r = rate_column(DesignSettings{}, column_of(design));
    ASSERT_TRUE(r.valid);
    // The reboiler's stepped liquid, not the balance's value, closes the component balance.
    EXPECT_NEAR(r.D * r.xD + r.B * r.xT.back(), r.F * r.zF, 1e-9);
    EXPECT_NEAR(r.D + r.B, r.F, 1e-12);
    EXPECT_EQ(r.xp.size(), 2u * r.Na + 1);
    EXPECT_EQ(r.Dplate.size(), static_cast<std::size_t>(r.Na));
    EXPECT_NEAR(r.Qc, design.Qc, 1e-6 * design.Qc);
    EXPECT_NEAR(r.Qr, design.Qr, 1e-6 * design.Qr);
    EXPECT_GT(r.Dplate_max, 0.0);
}

TEST(ColumnRating, ItRespondsAsTheColumnWould)
{
    const DesignResult design = default_design().result;
    const ColumnRating column = column_of(design);
    const double xD_at_1_5 = rate_column(DesignSettings{}, column).xD;

    DesignSettings more_reflux;
    more_reflux.R = 2.0;
    EXPECT_GT(rate_column(more_reflux, column).xD, xD_at_1_5);

    ColumnRating more_distillate = column;
    more_distillate.D *= 1.1;
    EXPECT_LT(rate_column(DesignSettings{}, more_distillate).xD, xD_at_1_5);
}

TEST(ColumnRating, TheBestFeedStageGivesTheRichestDistillate)
{
    const DesignResult design = default_design().result;
    const BestFeed best = best_feed_stage(DesignSettings{}, design.Na, design.D);
    ASSERT_EQ(best.xD_by_feed_stage.size(), static_cast<std::size_t>(design.Na));
    ASSERT_GE(best.feed_stage, 1);
    ASSERT_TRUE(best.column.valid);
    EXPECT_EQ(best.column.FTray, best.feed_stage);
    EXPECT_EQ(best.column.xD, best.xD_by_feed_stage[best.feed_stage - 1]);
    for (int away : {-2, 2}) {
        const int k = best.feed_stage + away;
        if (k < 1 || k > design.Na) continue;
        SCOPED_TRACE(k);
        const DesignResult moved = rate_column(DesignSettings{}, {design.Na, k, design.D});
        EXPECT_LT(moved.xD, best.column.xD);
        EXPECT_EQ(moved.xD, best.xD_by_feed_stage[k - 1]);
    }

    const DesignResult methanol = run_design(methanol_defaults()).result;
    const BestFeed methanol_best = best_feed_stage(methanol_defaults(), methanol.Na, methanol.D);
    EXPECT_LE(std::abs(methanol_best.feed_stage - feed_stage_of_profile(methanol)), 1);
}

TEST(ColumnRating, ImpossibleColumnsAreRefusedBeforeAnyStepping)
{
    const double F = default_design().result.F;
    struct Case {
        ColumnRating column;
        const char* reason_part;
    };
    const Case cases[] = {
        {{0, 1, 0.1}, "at least 1 stage"},
        {{24, 0, 0.1}, "feed stage 0 is outside 1-24"},
        {{24, 25, 0.1}, "feed stage 25 is outside 1-24"},
        {{24, 12, 0.0}, "above 0"},
        {{24, 12, -0.1}, "above 0"},
        {{24, 12, F}, "not below the feed flow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason_part);
        EXPECT_NE(rating_problem(DesignSettings{}, c.column).find(c.reason_part),
                  std::string::npos);
        EXPECT_THROW(rate_column(DesignSettings{}, c.column), InputError);
    }
    EXPECT_EQ(rating_problem(DesignSettings{}, {24, 12, 0.1}), "");
}

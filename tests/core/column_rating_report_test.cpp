// The rating that the desktop window and the command line share: its checks, the page's own
// column, and the best feed stage.
#include "design/design_review.h"
#include "design_fixture.h"
#include "numeric/errors.h"
#include "results/column_rating_report.h"

#include <gtest/gtest.h>

using namespace fractonix;

TEST(RatingRequest, AFeedStageBesideTheSearchIsCheckedAsTheColumnsToo)
{
    const DesignSettings s;
    const DesignResult& d = default_design().result;
    ASSERT_TRUE(d.valid);
    struct Case {
        const char* what;
        RatingRequest request;
        const char* refusal; //!< empty: rated
    };
    const Case cases[] = {
        {"search, no feed stage given", {{d.Na, 0, d.D}, true}, ""},
        {"search, a stage of the column", {{d.Na, 3, d.D}, true}, ""},
        {"search, a stage below the reboiler", {{d.Na, d.Na + 1, d.D}, true}, "is outside 1-"},
        {"search, more distillate than feed", {{d.Na, 0, 100.0}, true}, "not below the feed flow"},
        {"one stage, none given", {{d.Na, 0, d.D}, false}, "is outside 1-"},
        {"one stage, more distillate than feed", {{d.Na, 3, 100.0}, false}, "not below the feed flow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (*c.refusal) {
            try {
                rate_request(s, c.request);
                ADD_FAILURE() << "rated";
            } catch (const InputError& e) {
                EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
            }
            continue;
        }
        const RatingReport report = rate_request(s, c.request);
        ASSERT_TRUE(report.best.has_value());
        EXPECT_TRUE(report.column.valid) << report.column.invalid_reason;
        EXPECT_EQ(report.column.FTray, report.best->feed_stage);
        EXPECT_EQ(report.best->xD_by_feed_stage.size(), static_cast<std::size_t>(d.Na));
    }
}

TEST(PageColumnRating, RatesTheColumnOfTheLastValidDesignOrOfANewOne)
{
    const DesignSettings s;
    const DesignResult& d = default_design().result;
    ASSERT_TRUE(d.valid);
    DesignSettings more_reflux;
    more_reflux.R = 2.5;
    const DesignResult other = run_design(more_reflux).result;
    ASSERT_TRUE(other.valid);
    DesignResult invalid = other;
    invalid.valid = false;

    struct Case {
        const char* what;
        std::optional<DesignResult> last;
        const DesignResult& expected;
    };
    const Case cases[] = {{"no last design", std::nullopt, d},
                          {"a last design", other, other},
                          {"an invalid last design", invalid, d}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<RatingRequest> asked;
        const auto record = [&asked](const DesignSettings&, const RatingRequest& r,
                                     const StudyControl&) {
            asked = r;
            return RatingReport{};
        };
        const PageColumnRating page = rate_page_column(s, c.last, record);
        ASSERT_TRUE(asked.has_value());
        EXPECT_FALSE(asked->best_feed);
        EXPECT_EQ(asked->column.Na, c.expected.Na);
        EXPECT_EQ(asked->column.feed_stage, FTray_profile(c.expected));
        EXPECT_EQ(asked->column.D, c.expected.D);
        EXPECT_EQ(page.design.Na, c.expected.Na);
    }
}

TEST(PageColumnRating, AnInvalidDesignIsNotRatedAndSaysWhy)
{
    DesignSettings below_minimum;
    below_minimum.R = 0.6;
    bool rated = false;
    const PageColumnRating page = rate_page_column(
        below_minimum, std::nullopt,
        [&rated](const DesignSettings&, const RatingRequest&, const StudyControl&) {
            rated = true;
            return RatingReport{};
        });
    ASSERT_FALSE(page.design.valid);
    EXPECT_FALSE(rated);
    EXPECT_FALSE(page.rating.column.valid);
    EXPECT_EQ(page.rating.column.invalid_reason,
              "the page's design is not valid (" + page.design.invalid_reason +
                  "); set the column by hand");
}

TEST(PageColumnRating, ThePagesOwnColumnGivesItsDistillateBack)
{
    const DesignSettings s;
    const PageColumnRating page = rate_page_column(
        s, std::nullopt, [](const DesignSettings& settings, const RatingRequest& r, const StudyControl& c) {
            return rate_request(settings, r, c);
        });
    ASSERT_TRUE(page.rating.column.valid) << page.rating.column.invalid_reason;
    EXPECT_NEAR(page.rating.column.xD, page.design.xD, 1e-6);
    EXPECT_NEAR(page.rating.column.xB, page.design.xB, 1e-6);
}

/*
 * Checks the JSON made from numbers, design results and result tables by building each value in
 * memory and comparing what dump() and at() give back. The three tests share no state and run no
 * calculation, so a failure points at the conversion itself. Exact text is compared because the
 * form of a number, such as 45.0 against 45, is part of what is tested.
 */
#include "cli/result_json.h"

#include <gtest/gtest.h>

#include <limits>

namespace fractonix::cli {
namespace {

TEST(ResultJson, NumbersPrintShortestRoundTripAndNonFiniteAsNull)
{
    struct Case {
        double value;
        const char* text;
    };
    // 0.29 - 0.01 lands on the double just below 0.28, so 17 digits are needed for the text to
    // read back as the same value. JSON has no NaN or infinity, hence null.
    const Case cases[]{
        {45.0, "45.0"},
        {0.1, "0.1"},
        {0.29 - 0.01, "0.27999999999999997"},
        {0.523 * 100.0, "52.300000000000004"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
        {-std::numeric_limits<double>::infinity(), "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(number_json(c.value).dump(), c.text);
        EXPECT_EQ(numbers_json({c.value, 1.0}).dump(), std::string("[") + c.text + ",1.0]");
    }
}

TEST(ResultJson, InvalidResultCarriesItsReasonAndNothingOfAValidRun)
{
    DesignResult r; // every scalar unset, as a run rejected before the stepping leaves it
    r.MVC = "EtOH";
    r.xD = 0.8;
    r.invalid_reason = "the molar distillate target is 1 or more";
    const Json j = design_result_json(r);
    EXPECT_EQ(j.at("valid"), false);
    EXPECT_EQ(j.at("invalid_reason"), r.invalid_reason);
    EXPECT_EQ(j.at("xD"), 0.8);
    EXPECT_TRUE(j.at("Rmin").is_null());
    EXPECT_EQ(j.at("xint").dump(), "[null,null]");
    EXPECT_EQ(j.at("xp").dump(), "[]");
    // A null value and an absent key mean different things: Rmin is present as null, while these
    // keys must not appear at all.
    for (const char* valid_only : {"xT", "yT", "TT", "xpe_after", "ype_after", "FTray", "Dplate",
                                   "Dplate_max", "Qc", "Qr", "Li", "Vi"})
        EXPECT_FALSE(j.contains(valid_only)) << valid_only;
}

TEST(ResultJson, TableCellsKeepTheirKind)
{
    ResultTable t;
    t.column_titles = {"Run Info"};
    t.row_labels = {"System", "Run #", "Runtime (s)", "Broken"};
    // 1LL has to print as 1; held as a double it would print as 1.0.
    t.cells = {{std::string("Ethanol-Water System")}, {1LL}, {0.006},
               {std::numeric_limits<double>::quiet_NaN()}};
    EXPECT_EQ(table_json(t).dump(),
              "{\"column_titles\":[\"Run Info\"],"
              "\"row_labels\":[\"System\",\"Run #\",\"Runtime (s)\",\"Broken\"],"
              "\"cells\":[[\"Ethanol-Water System\"],[1],[0.006],[null]]}");
}

} // namespace
} // namespace fractonix::cli

#include "numeric/number_text.h"
#include "numeric/rounding.h"

#include <gtest/gtest.h>

#include <limits>

using namespace fractonix::numeric;

TEST(NumberText, ShortestRoundTripWithAPoint)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {5.0, "5.0"},
        {0.8, "0.8"},
        {1.35 * 0.8333333333333334, "1.1250000000000002"},
        {0.29 - 0.01, "0.27999999999999997"},
        {0.523 * 100, "52.300000000000004"},
        {150.0, "150.0"},
        {10000000.0, "10000000.0"},
        {-2.5, "-2.5"},
        {0.0, "0.0"},
        {1e-4, "0.0001"},
        {1e-5, "1e-05"},
        {4.0766001685454967e-17, "4.0766001685454967e-17"},
        {1.5e-7, "1.5e-07"},
        {9999999999999998.0, "9999999999999998.0"},
        {1e16, "1e+16"},
        {1.2345e20, "1.2345e+20"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(format_shortest(c.value), c.text);
    }
}

TEST(NumberText, TypedNumbersKeepTheirKind)
{
    EXPECT_EQ(format_number(TypedNumber::integer(5)), "5");
    EXPECT_EQ(format_number(TypedNumber::real(5.0)), "5.0");
    EXPECT_EQ(format_number(TypedNumber::integer(10000000)), "10000000");
    EXPECT_EQ(format_number(TypedNumber::real(0.27999999999999997)), "0.27999999999999997");
    EXPECT_EQ(format_integer(-3), "-3");
}

TEST(NumberText, FixedIsCorrectlyRoundedFromTheDouble)
{
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {0.1, 2, "0.10"},        {45.0, 1, "45.0"},   {106.7151, 1, "106.7"},
        {0.8, 3, "0.800"},       {2.675, 2, "2.67"},  // 2.675 is stored just below the tie
        {0.125, 2, "0.12"},      {10.38329986829419, 1, "10.4"},
        {-0.0004, 3, "-0.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(format_fixed(c.value, c.decimals), c.text);
    }
}

TEST(Rounding, ScalesThenRoundsHalfToEven)
{
    const struct {
        double value;
        int decimals;
        double expected;
    } cases[] = {
        {0.0625, 3, 0.062},  // 62.5 is an exact tie: to even
        {0.5234, 3, 0.523},  {0.52349, 3, 0.523}, {1.2345, 2, 1.23},
        {0.285, 2, 0.28},    // 28.499999999999996 after scaling
        {0.125, 2, 0.12},    {0.375, 2, 0.38},    {2.5, 0, 2.0},
        {3.5, 0, 4.0},       {-0.0625, 3, -0.062},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " to " << c.decimals);
        EXPECT_EQ(round_half_even(c.value, c.decimals), c.expected);
    }
}

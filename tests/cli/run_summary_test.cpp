/*
 * Checks the text shown after a design: how a number is shortened, and which rows a summary holds.
 * The summary test runs the real calculation, converts its result to other reporting units and
 * builds the expected rows from those same values. It therefore follows the numbers wherever they
 * go and pins only wording, units and layout.
 */
#include "cli/run_summary.h"
#include "design/cal_design.h"
#include "numeric/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

namespace fractonix::cli {
namespace {

TEST(ReadableNumber, KeepsAboutFourSignificantDigitsInPlainDecimals)
{
    // Four digits in total set the decimals: 1234.567 rounds to 1235 with none, 45 gets two and
    // 0.0123456 gets five. Zero prints without decimals, and 2e-9 needs an exponent.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1234.567, "1235"}, {45.0, "45.00"}, {0.0123456, "0.01235"}, {0.0, "0"},
        {-2.5, "-2.500"},   {2.0e-9, "2.000e-09"}, {std::nan(""), "nan"},
    };
    for (const auto& c : cases) EXPECT_EQ(readable_number(c.value), c.text) << c.value;
}

// The summary shows the design's own numbers in the run's reporting units, one per row.
TEST(DesignSummary, ShowsTheDesignInTheReportingUnits)
{
    DesignSettings settings;
    settings.Result_FRU = "kg/h";
    settings.Result_CFT = "mass fraction";
    // Takes what the calculation prints, which no check here reads.
    std::ostringstream ignored;
    const DesignResult result = Cal_Design(settings, ignored);
    // Stops here on a refused design, since the rows below are built from the numbers of a valid
    // one.
    ASSERT_TRUE(result.valid) << result.invalid_reason;
    const ConvertedResults converted = convert_results(settings, result);
    const std::string text = design_summary(settings, result, converted);

    const std::string Na = numeric::format_integer(result.Na);
    // The first row is left open after Rmin: find() needs only a part of the text, so the rest of
    // that line is not pinned.
    const std::string expected_rows[] = {
        "Ethanol-Water System, reflux ratio 1.5 (minimum " + numeric::format_fixed(result.Rmin, 3),
        "  Stages          " + Na + " actual (reboiler included), " +
            numeric::format_integer(result.Nequil) + " equilibrium",
        "  Feed tray       " + numeric::format_integer(result.FTray) + " (counted from the top)",
        "  Plate diameter  " + readable_number(result.Dplate_max) + " mm",
        "  Condenser duty  " + readable_number(result.Qc) + " kW",
        "  Reboiler duty   " + readable_number(result.Qr) + " kW",
        "  Distillate      " + readable_number(converted.flow.D_Result) + " kg/h at xD = " +
            readable_number(converted.comp.xD_Result) + " (EtOH mass fraction)",
        "  Bottoms         " + readable_number(converted.flow.B_Result) + " kg/h at xB = " +
            readable_number(converted.comp.xB_Result) + " (EtOH mass fraction)",
    };
    for (const std::string& row : expected_rows)
        EXPECT_NE(text.find(row), std::string::npos) << row << "\nin:\n" << text;
    // Mass fractions differ from the molar ones the calculation works in.
    EXPECT_NE(readable_number(converted.comp.xB_Result), readable_number(result.xB));

    EXPECT_EQ(invalid_design_summary("the reflux ratio 0.5 is below the minimum"),
              "Invalid Settings, Calculation Failed! (the reflux ratio 0.5 is below the minimum)\n");
}

} // namespace
} // namespace fractonix::cli

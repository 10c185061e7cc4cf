// The cost lines of a run: figures to the cent, the reason when there are none, and the basis
// beside them either way.
#include "results/cost_table.h"

#include <gtest/gtest.h>

#include <string>

using namespace fractonix;

namespace {

// A missing label records a failure without ending the test, and the empty string returned holds
// no double, so std::get<double> on it then throws. Just the first column is read, and the first
// row wins if a label repeats.
TableCell cell_of(const ResultTable& t, const std::string& label)
{
    for (std::size_t i = 0; i < t.rows(); ++i)
        if (t.row_labels[i] == label) return t.cells[i][0];
    ADD_FAILURE() << "no row " << label;
    return std::string();
}

} // namespace

TEST(CostTable, FiguresToTheCentOrTheReasonAndAlwaysTheBasis)
{
    ColumnCost priced;
    priced.available = true;
    // The T_cond row keeps three decimals, so 78.33450638 becomes 78.335; the dollar rows keep
    // two, so 5074.834999 becomes 5074.83.
    priced.T_cond_C = 78.33450638;
    priced.steam = "LP";
    priced.steam_T_K = 433.0;
    priced.steam_price_per_GJ = 7.72;
    priced.shell = 5074.834999;
    priced.TAC = 6873.225;
    CostBasis basis;
    basis.payback_years = 4.0;
    const ResultTable t = cost_table(priced, basis);
    EXPECT_EQ(t.column_titles, std::vector<std::string>{"Cost"});
    EXPECT_EQ(std::get<double>(cell_of(t, "T_cond (°C)")), 78.335);
    EXPECT_EQ(std::get<double>(cell_of(t, "Shell ($)")), 5074.83);
    EXPECT_EQ(std::get<double>(cell_of(t, "TAC ($/yr)")), 6873.22); // the half goes to even
    EXPECT_EQ(std::get<std::string>(cell_of(t, "Steam")), "LP 433.0 K 7.72 $/GJ");
    EXPECT_EQ(t.row_labels.back(), "Cost Basis");
    const std::string basis_line = std::get<std::string>(t.cells.back()[0]);
    // rfind limited to position 0 can match only at the start, so this pins how the line opens and
    // leaves its remainder free.
    EXPECT_EQ(basis_line.rfind("index 1.0, payback_years 4.0, hours_per_year 8000.0", 0), 0u)
        << basis_line;

    ColumnCost refused;
    refused.reason = "condenser_below_cooling_water";
    refused.text = "The condenser at 78.3 °C is less than 5 K above the cooling water's outlet.";
    const ResultTable r = cost_table(refused, basis);
    EXPECT_EQ(r.row_labels, (std::vector<std::string>{"Cost", "Reason", "Cost Basis"}));
    EXPECT_EQ(std::get<std::string>(r.cells[1][0]), refused.text);
    // One basis gives one line, whether or not the column could be priced.
    EXPECT_EQ(std::get<std::string>(r.cells[2][0]), basis_line);
}

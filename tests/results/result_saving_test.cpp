/*
 * Drives save_run_results against a real scratch folder and checks what it leaves on disk together
 * with the SaveStatus it returns. The figures are built once for the suite, while the scratch
 * folder belongs to the fixture object and so is new for each test. Failure cases block or spoil a
 * target before the run, then check the headline, the background colour and whether the run
 * counter may advance. Expected files are located through result_files with the same save path and
 * name the run used.
 */
#include "result_fixtures.h"

#include "results/result_figures.h"
#include "results/result_folder.h"
#include "results/result_saving.h"
#include "results/workbook_reader.h"

#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <fstream>

namespace fractonix {
namespace {

namespace fs = std::filesystem;
using testing::file_bytes;
using testing::make_tables;

// One result folder through several runs, as the run command drives the saving step.
class SavingTest : public ::testing::Test {
protected:
    // GoogleTest calls this once before the first test of the suite, so the tests share one pair
    // of figures. A test that altered them would make later results depend on test order.
    static void SetUpTestSuite()
    {
        figures = new ResultFigures(
            build_result_figures(ethanol_water, testing::make_design_result(ethanol_water, 6)));
    }
    static void TearDownTestSuite() { delete figures; }

    SaveStatus run(int k)
    {
        return save_run_results(*figures->figure1, *figures->figure2, make_tables(6, k), k, 0.0625,
                                save_path, "Data");
    }
    ResultFiles files(int k) const { return result_files(save_path, "Data", k); }

    static ResultFigures* figures;
    testing::ScratchFolder base{"saving"};
    // Initialised from base, so it must stay declared after it: members are built in declaration
    // order.
    fs::path save_path = result_save_path(base.path(), "Data");
};

ResultFigures* SavingTest::figures = nullptr;

TEST_F(SavingTest, RunsSaveTheirImagesAndBlocksSideBySide)
{
    const auto first = run(1);
    // 0.0625 lies exactly halfway between 0.062 and 0.063 and has an exact binary form, so
    // printing three decimals rounds to the even digit and gives 0.062.
    EXPECT_EQ(first.text, "Run #1  Runtime: 0.062s");
    EXPECT_EQ(first.background, "white");
    EXPECT_TRUE(first.counter_advances);
    const auto second = run(2);
    EXPECT_EQ(second.text, "Run #2  Runtime: 0.062s");
    for (int k : {1, 2}) {
        EXPECT_TRUE(fs::is_regular_file(files(k).figure1));
        EXPECT_TRUE(fs::is_regular_file(files(k).figure2));
    }
    const auto sheet = read_sheet(files(2).workbook, "Result");
    // Both blocks use the same rows, ten columns apart: B is column 2 and L is column 12.
    EXPECT_EQ(sheet.number("B11"), 1.0) << "run 1's number in its Run Info";
    EXPECT_EQ(sheet.number("L11"), 2.0) << "run 2's number in its Run Info";
}

TEST_F(SavingTest, ImageThatCannotBeWrittenStillSavesTheNumbers)
{
    // A folder that is not empty stands at the image's own path, so a file can neither be opened
    // there nor renamed over it.
    fs::create_directories(files(1).figure1 / "in the way");
    const auto status = run(1);
    EXPECT_EQ(status.text, "Permission Denied, Graphical Result for Run 1 Not Saved! ");
    EXPECT_EQ(status.background, "yellow");
    EXPECT_EQ(status.font_description, "20");
    EXPECT_TRUE(status.counter_advances);
    EXPECT_FALSE(fs::exists(files(1).figure2)) << "saving stops at the first failed image";
    EXPECT_TRUE(fs::is_directory(files(1).figure1 / "in the way"));
    EXPECT_EQ(read_sheet(files(1).workbook, "Result").text("B9"), "Run Info");

    fs::create_directories(files(2).figure2 / "in the way");
    EXPECT_TRUE(run(2).counter_advances);
    EXPECT_TRUE(fs::is_regular_file(files(2).figure1)) << "an image saved before the failure stays";
}

TEST_F(SavingTest, WorkbookThatCannotBeWrittenKeepsTheImagesAndCounts)
{
    fs::create_directories(files(1).workbook / "in the way");
    const auto status = run(1);
    EXPECT_EQ(status.text, "Permission Denied, Numerical Result for Run 1 Not Saved!\nPlease "
                           "Close the Excel File Before Running!");
    EXPECT_EQ(status.background, "yellow");
    EXPECT_TRUE(status.counter_advances);
    EXPECT_TRUE(fs::is_regular_file(files(1).figure1));
    EXPECT_TRUE(fs::is_regular_file(files(1).figure2));
    EXPECT_TRUE(fs::is_directory(files(1).workbook / "in the way"));
}

TEST_F(SavingTest, FolderThatCannotBeCreatedSavesNothingAndDoesNotCount)
{
    fs::create_directories(base.path() / "Results");
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // run(1) starts.
    std::ofstream(base.path() / "Results" / "Fractonix_Data") << "a file where the folder goes";
    const auto status = run(1);
    EXPECT_EQ(status.text,
              "Folder Not Created, Results for Run 1 Not Saved!\nPlease Check the Results Folder!");
    EXPECT_EQ(status.background, "yellow");
    EXPECT_FALSE(status.counter_advances);
    EXPECT_EQ(file_bytes(base.path() / "Results" / "Fractonix_Data"), "a file where the folder goes");
}

TEST_F(SavingTest, DamagedWorkbookOnALaterRunIsKeptAndTheRunDoesNotCount)
{
    ASSERT_TRUE(run(1).counter_advances);
    std::ofstream(files(1).workbook, std::ios::binary) << "not a workbook any more";
    const auto status = run(2);
    EXPECT_EQ(status.text, "Excel File Unreadable, Numerical Result for Run 2 Not Saved!\nPlease "
                           "Restore or Remove the Excel File!");
    EXPECT_EQ(status.background, "yellow");
    EXPECT_FALSE(status.counter_advances);
    ASSERT_EQ(status.details.size(), 1u);
    EXPECT_EQ(file_bytes(files(1).workbook), "not a workbook any more");
    EXPECT_TRUE(fs::is_regular_file(files(1).figure1)) << "run 1's images are untouched";
}

} // namespace
} // namespace fractonix

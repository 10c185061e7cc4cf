/*
 * Runs the command line's run subcommand inside the test process and judges it by exit status,
 * captured output and the files left on disk. The fixture gives each test an empty folder under
 * the system's temporary directory; a test writes settings files there, passes their paths to
 * cli() and then looks under folder(). Texts, file names and workbook cells are compared
 * literally, so a change of wording or layout in the program shows up here. The folder is removed
 * after each test, so no test builds on another's results.
 */
#include "cli/cli_app.h"
#include "results/workbook_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace fractonix;

namespace {

struct Invocation {
    int exit_status;
    std::string out, err;
};

class RunCommandTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The test name keeps the folders of different tests apart. The removal that follows
        // clears what an interrupted earlier run may have left, since a leftover results folder
        // would make a plain run be refused.
        base = fs::temp_directory_path() /
               ("fractonix-cli-run-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(base);
        fs::create_directories(base);
    }
    void TearDown() override { fs::remove_all(base); }

    std::string settings_file(const std::string& name, const std::string& json)
    {
        const fs::path file = base / name;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed out.
        std::ofstream(file) << json;
        return file.string();
    }

    Invocation cli(std::vector<std::string> args)
    {
        std::istringstream in;
        std::ostringstream out, err;
        const int status = cli::run_cli(args, {in, out, err});
        return {status, out.str(), err.str()};
    }

    // Names the path used when no --name is given, and creates nothing: the program does that, or
    // the test itself.
    fs::path folder() const { return base / "Results" / "Fractonix_Data"; }

    fs::path base;
};

} // namespace

TEST_F(RunCommandTest, RunsInOrderAndCountsOnlySavedRuns)
{
    const std::string valid = settings_file("valid.json", "{}");
    const std::string refused = settings_file("below_minimum.json", R"({"R": 0.5})");
    const std::string second = settings_file("methanol.json",
        R"({"system": "Methanol-Isopropanol System", "R": 3, "Result_FRU": "L/h"})");
    // The refused file stands between two good ones, so the numbers show the rule: valid is run 1,
    // below_minimum takes none, methanol is run 2, and nothing is numbered 3.
    const Invocation run = cli({"run", "--base", base.string(), valid, refused, second});

    EXPECT_EQ(run.exit_status, cli::exit_invalid_design) << run.out; // one run was refused
    EXPECT_NE(run.out.find("below the minimum reflux ratio"), std::string::npos);
    EXPECT_NE(run.out.find("Run #1  Runtime: "), std::string::npos);
    EXPECT_NE(run.out.find("Run #2  Runtime: "), std::string::npos);
    EXPECT_NE(run.out.find("Results saved in " + folder().string()), std::string::npos);
    // A summary per saved design, in that run's reporting units; diagnostics only on request.
    EXPECT_NE(run.out.find("kmol/h at xB = "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("L/h at xB = "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("(MeOH mole fraction)"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Column Settings"), std::string::npos);
    EXPECT_EQ(run.err, "");
    for (const char* name : {"Fractonix_Data_Run1_F1.png", "Fractonix_Data_Run1_F2.png",
                             "Fractonix_Data_Run2_F1.png", "Fractonix_Data_Run2_F2.png"})
        EXPECT_TRUE(fs::exists(folder() / name)) << name;
    EXPECT_FALSE(fs::exists(folder() / "Fractonix_Data_Run3_F1.png"));

    const SheetContents sheet = read_sheet(folder() / "Fractonix_Data_Results.xlsx", "Result");
    // Blocks are ten columns apart: H is column 8 and R is column 18, the same place in the blocks
    // that start at A and K.
    EXPECT_EQ(sheet.text("H1"), "Enriching Section"); // titles sit one column right of the labels
    EXPECT_EQ(sheet.text("R1"), "Enriching Section"); // run 2's block starts at column K
    EXPECT_EQ(sheet.text("L1"), "Liq Comp (MeOH mole fraction)");
    EXPECT_EQ(sheet.text("O1"), "Liq Flow Rate (L/h)");
}

TEST_F(RunCommandTest, AnInvalidDesignDoesNotTakeARunNumber)
{
    // A mass-fraction distillate of 0.5 is 0.28 molar: not above a molar bottoms of 0.5.
    const std::string invalid = settings_file("invalid.json",
        R"({"xD_comp": 0.5, "xD_type": "mass fraction", "xB_comp": 0.5})");
    const std::string valid = settings_file("valid.json", "{}");
    const Invocation run = cli({"run", "--base", base.string(), invalid, valid});
    // The refused design came first, yet the next file is run 1: the number does not follow the
    // position on the command line.
    EXPECT_NE(run.out.find("Invalid Settings, Calculation Failed!"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Run #1  Runtime: "), std::string::npos);
    EXPECT_TRUE(fs::exists(folder() / "Fractonix_Data_Run1_F1.png"));
    EXPECT_FALSE(fs::exists(folder() / "Fractonix_Data_Run2_F1.png"));
}

TEST_F(RunCommandTest, AnExistingFolderIsKeptUnlessOverwriteIsGiven)
{
    fs::create_directories(folder());
    // A marker file: if it survives, the folder was left alone; if it is gone after --overwrite,
    // the folder was replaced and not merely written into.
    std::ofstream(folder() / "keep.txt") << "earlier results";
    const std::string valid = settings_file("valid.json", "{}");

    const Invocation refused = cli({"run", "--base", base.string(), valid});
    EXPECT_EQ(refused.exit_status, cli::exit_invalid_design);
    EXPECT_NE(refused.out.find("Folder Already Exists!  Please Re-enter File Name!"), std::string::npos)
        << refused.out;
    EXPECT_TRUE(fs::exists(folder() / "keep.txt"));
    EXPECT_FALSE(fs::exists(folder() / "Fractonix_Data_Results.xlsx"));

    const Invocation replaced = cli({"run", "--overwrite", "--base", base.string(), valid});
    EXPECT_EQ(replaced.exit_status, cli::exit_valid) << replaced.out;
    EXPECT_FALSE(fs::exists(folder() / "keep.txt"));
    EXPECT_TRUE(fs::exists(folder() / "Fractonix_Data_Results.xlsx"));
}

TEST_F(RunCommandTest, BadInputStopsBeforeAnyRun)
{
    const std::string valid = settings_file("valid.json", "{}");
    const std::string bad = settings_file("bad.json", R"({"TS_val": 10})");
    // The good file comes first and still no Results folder may appear, which requires both
    // settings files to be checked before the first run starts.
    const Invocation run = cli({"run", "--base", base.string(), valid, bad});
    EXPECT_EQ(run.exit_status, cli::exit_bad_input);
    EXPECT_NE(run.err.find("TS_val"), std::string::npos);
    EXPECT_NE(run.err.find("bad.json"), std::string::npos);
    EXPECT_FALSE(fs::exists(base / "Results"));

    EXPECT_EQ(cli({"run", "--base", base.string()}).exit_status, cli::exit_bad_input);
    const Invocation unknown = cli({"run", "--frobnicate", valid});
    EXPECT_EQ(unknown.exit_status, cli::exit_bad_input);
    EXPECT_EQ(unknown.err, "fractonix-cli run: unknown option \"--frobnicate\"\n"
                           "Try 'fractonix-cli --help' for more information.\n");
}

TEST_F(RunCommandTest, WithoutBaseWritesIntoTheCurrentFolderAndEndsByNamingIt)
{
    const fs::path started_in = fs::current_path();
    // The current folder belongs to the whole process, so it is put back right after the call,
    // before the checks and before TearDown removes base.
    fs::current_path(base);
    const Invocation run = cli({"run", "--verbose", settings_file("valid.json", "{}")});
    fs::current_path(started_in);

    EXPECT_EQ(run.exit_status, cli::exit_valid) << run.out;
    EXPECT_TRUE(fs::exists(folder() / "Fractonix_Data_Results.xlsx"));
    // The output ends in a newline, so the search starts one character before it. For "a\nb\n",
    // size 4, it starts at 2, finds 1 and leaves "b\n". With a single line nothing is found, and
    // npos + 1 wraps to 0, the whole text.
    const std::string last_line = run.out.substr(run.out.rfind('\n', run.out.size() - 2) + 1);
    EXPECT_EQ(last_line, "Results saved in " + (folder() / "").string() + "\n");
    for (const char* diagnostic : {"xB_check: ", "Time: ", "Column Settings"})
        EXPECT_NE(run.err.find(diagnostic), std::string::npos) << diagnostic;
    EXPECT_EQ(run.out.find("xB_check"), std::string::npos);
}

TEST_F(RunCommandTest, ResultNameFollowsTheFieldsRule)
{
    const std::string valid = settings_file("valid.json", "{}");
    const Invocation named = cli({"run", "--name", "My-Run_1", "--base", base.string(), valid});
    EXPECT_TRUE(fs::exists(base / "Results" / "Fractonix_My-Run_1" / "Fractonix_My-Run_1_Results.xlsx"));
    // Slashes, dots and a space are not accepted in a name; the test expects a message and the run
    // to go on under the name Data.
    const Invocation unusable = cli({"run", "--name", "../x y", "--base", base.string(), valid});
    EXPECT_NE(unusable.out.find("using \"Data\""), std::string::npos);
    EXPECT_TRUE(fs::exists(folder() / "Fractonix_Data_Run1_F1.png"));
}

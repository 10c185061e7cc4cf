/*
 * Saves run results as blocks of tables in the sheet "Result" of real workbook files and reads the
 * files back to check cells, column widths, parts and failures. A test builds tables with
 * make_tables, hands them to save_run_workbook with a run counter that starts at 0, and compares
 * the result with literal cell references. The counter fixes the place: a block starts 10 columns
 * further right for each run, so run 2 begins at column K even if run 1 was never saved. Failure
 * tests take the file's bytes beforehand, provoke an error and expect the same bytes afterwards.
 * The helpers at the top do the comparing, counting and unpacking for the tests below them.
 */
#include "result_fixtures.h"

#include "numeric/number_text.h"
#include "workbook/column_widths.h"
#include "workbook/workbook_block.h"
#include "workbook/workbook_reader.h"
#include "workbook/workbook_saving.h"
#include "workbook/xlsx_package.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <xlsxwriter.h>
#include <zip.h>

#include <cmath>
#include <fstream>
#include <functional>

namespace fractonix {
namespace {

namespace fs = std::filesystem;
using testing::file_bytes;
using testing::FileSizeLimit;
using testing::make_tables;
using testing::ScratchFolder;

// Rows and columns of the returned position count from 0, so "A15" gives row 14, column 0. A
// mistyped reference in a test throws, which googletest reports as a failure of that test.
CellPosition at(std::string_view ref)
{
    const auto position = parse_cell_reference(ref);
    if (!position) throw std::invalid_argument(std::string(ref));
    return *position;
}

// Must return void because the ASSERT macros leave by a plain return. They end this helper and not
// the calling test, so after a missing cell the following cells are still compared.
void expect_value(const SheetContents& sheet, CellPosition where, const TableCell& expected)
{
    const auto it = sheet.cells.find(where);
    SCOPED_TRACE(cell_reference(where));
    ASSERT_NE(it, sheet.cells.end());
    if (const auto* text = std::get_if<std::string>(&expected)) {
        ASSERT_TRUE(std::holds_alternative<std::string>(it->second));
        EXPECT_EQ(std::get<std::string>(it->second), *text);
    } else {
        // A cell read back holds text or a double, so a whole number given as long long is
        // converted before the comparison: a run number 2 is expected as 2.0.
        const double number = std::holds_alternative<double>(expected)
                                  ? std::get<double>(expected)
                                  : static_cast<double>(std::get<long long>(expected));
        ASSERT_TRUE(std::holds_alternative<double>(it->second)) << "a number stored as text";
        EXPECT_EQ(std::get<double>(it->second), number); // exact: numbers keep every digit
    }
}

// A table whose empty corner sits at `corner`, given literally by each test.
void expect_table(const SheetContents& sheet, const ResultTable& table, std::string_view corner)
{
    SCOPED_TRACE(std::string("table at ") + std::string(corner));
    const CellPosition c = at(corner);
    EXPECT_EQ(sheet.cells.count(c), 0u) << "the corner stays empty";
    // Titles go in the corner's own row, starting one column to its right; the labels further down
    // go in the corner's column, starting one row below it.
    for (std::size_t j = 0; j < table.columns(); ++j)
        expect_value(sheet, {c.row, c.col + 1 + static_cast<int>(j)}, table.column_titles[j]);
    for (std::size_t i = 0; i < table.rows(); ++i) {
        const int row = c.row + 1 + static_cast<int>(i);
        expect_value(sheet, {row, c.col}, table.row_labels[i]);
        for (std::size_t j = 0; j < table.columns(); ++j)
            expect_value(sheet, {row, c.col + 1 + static_cast<int>(j)}, table.cells[i][j]);
    }
}

// Number of filled cells in a block. Each table takes its rows and columns plus one for labels and
// titles, less the empty corner: 12 rows by 5 columns gives 13 * 6 - 1 = 77. Review and cost rows
// are not counted, so tests that have them add those cells themselves.
std::size_t block_size(const ResultTables& t)
{
    std::size_t n = 0;
    for (const ResultTable* table : {&t.Data, &t.simulation_data, &t.setting_data, &t.enrich_data,
                                     &t.strip_data, &t.feed_info_data, &t.column_design_data})
        n += (table->rows() + 1) * (table->columns() + 1) - 1;
    return n;
}

// Both ends belong to the range and count from 0. A run's ten-column slot is therefore 0 to 9 for
// run 1 and 10 to 19 for run 2.
std::size_t cells_in_columns(const SheetContents& sheet, int first_col, int last_col)
{
    std::size_t n = 0;
    for (const auto& [where, value] : sheet.cells)
        n += where.col >= first_col && where.col <= last_col;
    return n;
}

std::vector<fs::path> folder_entries(const fs::path& folder)
{
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(folder)) out.push_back(entry.path().filename());
    // Directory iteration has no defined order, so the names are sorted to let two listings be
    // compared with ==.
    std::sort(out.begin(), out.end());
    return out;
}

// Column widths as the sheet part stores them.
struct ColumnEntry {
    int min = 0, max = 0; // counted from 1
    double width = 0.0;
    // Kept as the raw attribute text, so that "true", "false" and "1" stay distinct and an entry
    // that should not change can be compared down to its spelling.
    std::string custom, style;
    bool operator==(const ColumnEntry&) const = default;
};

// Finds the part through the package because its name depends on the sheet's place: it is
// sheet1.xml in a workbook created by a save, but sheet2.xml once "Notes" comes first.
std::string result_sheet_part(const fs::path& file)
{
    const XlsxPackage package(file, XlsxPackage::Mode::read_only);
    return package.read_part(package.locate_sheet("Result").sheet);
}

std::vector<ColumnEntry> column_entries(const fs::path& file)
{
    pugi::xml_document sheet;
    EXPECT_TRUE(sheet.load_string(result_sheet_part(file).c_str()));
    std::vector<ColumnEntry> entries;
    // In pugixml a missing element is an empty node, so a sheet without cols yields an empty list
    // and not an error.
    for (auto col : sheet.child("worksheet").child("cols").children("col"))
        entries.push_back({col.attribute("min").as_int(), col.attribute("max").as_int(),
                           col.attribute("width").as_double(), col.attribute("customWidth").value(),
                           col.attribute("style").value()});
    return entries;
}

// Width of column `col` (from 0) in characters a spreadsheet shows, 0 when the file leaves it
// at the default.
double shown_chars(const std::vector<ColumnEntry>& entries, int col)
{
    // The file counts columns from 1 and `col` from 0, hence the + 1. A stored width of 9.140625
    // is 63.98 pixels; less the margin of 5 and divided by 7 that shows about 8.43 characters.
    for (const auto& e : entries)
        if (e.min <= col + 1 && col + 1 <= e.max) return (e.width * 7 - 5) / 7; // 7 px digits, 5 px margin
    return 0.0;
}

// Characters of the longest cell text of a column, numbers in their shortest form.
std::map<int, std::size_t> longest_texts(const SheetContents& sheet)
{
    std::map<int, std::size_t> longest;
    for (const auto& [where, value] : sheet.cells) {
        const std::string text = std::holds_alternative<std::string>(value)
                                     ? std::get<std::string>(value)
                                     : numeric::format_shortest(std::get<double>(value));
        // Counts UTF-8 characters by skipping continuation bytes, which have the bits 10 at the
        // top. The degree sign takes two bytes but counts once.
        const auto chars = static_cast<std::size_t>(std::count_if(
            text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
        longest[where.col] = std::max(longest[where.col], chars);
    }
    return longest;
}

// The worksheet's children in file order, by local name.
std::vector<std::string> worksheet_children(const fs::path& file)
{
    pugi::xml_document sheet;
    sheet.load_string(result_sheet_part(file).c_str());
    std::vector<std::string> names;
    for (auto child : sheet.child("worksheet").children()) names.emplace_back(child.name());
    return names;
}

// googletest builds a new fixture for each test, so each starts in its own scratch folder without
// a workbook.
class WorkbookTest : public ::testing::Test {
protected:
    // Must be declared before `file`, whose initializer uses it: members are initialized in the
    // order of their declaration.
    ScratchFolder folder{"workbook"};
    fs::path file = folder.path() / "Fractonix_Data_Results.xlsx";

    // A failed ASSERT here ends this helper only; the calling test runs on and then fails at what
    // it reads. The run counter is the run number less one.
    void save_ok(const ResultTables& tables, int runcounter)
    {
        const auto outcome = save_run_workbook(file, tables, runcounter);
        ASSERT_EQ(outcome.result, WorkbookResult::saved) << outcome.detail;
    }
};

// Rows for 12 stages: Data fills 1 to 13, row 14 stays blank, the simulation table takes 15 to 18,
// row 19 stays blank and the settings start on 20. The tables from G onwards have fixed rows.
TEST_F(WorkbookTest, FirstRunPutsEveryTableAtItsPlaceAsNumbersAndTexts)
{
    const auto tables = make_tables(12, 1);
    save_ok(tables, 0);

    EXPECT_EQ(read_sheet_names(file), std::vector<std::string>{"Result"});
    const auto sheet = read_sheet(file, "Result");
    expect_table(sheet, tables.Data, "A1");
    expect_table(sheet, tables.simulation_data, "A15");
    expect_table(sheet, tables.setting_data, "A20");
    expect_table(sheet, tables.enrich_data, "G1");
    expect_table(sheet, tables.strip_data, "G9");
    expect_table(sheet, tables.feed_info_data, "G17");
    expect_table(sheet, tables.column_design_data, "G23");
    // The checks above found each expected cell at its own position, so an equal total leaves no
    // room for a stray cell elsewhere in the sheet.
    EXPECT_EQ(sheet.cells.size(), block_size(tables)) << "nothing outside the tables";
    EXPECT_EQ(sheet.number("H27"), 52.300000000000004);
    EXPECT_EQ(sheet.number("B17"), 1.0) << "the run number is a numeric cell";
    EXPECT_EQ(cells_in_columns(sheet, 8, 9), 0u) << "columns I and J stay empty";
}

// Run counter 1 shifts the block by 10 columns: the left group moves from A to K and the right
// group from G to Q, while the rows stay the same.
TEST_F(WorkbookTest, SecondRunOfTwelveStagesGoesToColumnsKToR)
{
    // The third argument of make_tables gives run 2 a value of its own, 1.25, which is looked for
    // in L18. A block written from the wrong run's tables would show there.
    const auto run1 = make_tables(12, 1), run2 = make_tables(12, 2, 1.25);
    save_ok(run1, 0);
    // Read between the two saves, so that the loop at the end can compare run 1's cells before and
    // after run 2 was added.
    const auto before = read_sheet(file, "Result");
    save_ok(run2, 1);
    const auto sheet = read_sheet(file, "Result");

    EXPECT_EQ(sheet.text("L1"), "Liq Comp (EtOH mole fraction)");
    EXPECT_EQ(sheet.text("K13"), "Tray# 12 (Reboiler)");
    EXPECT_EQ(sheet.text("L15"), "Run Info");
    EXPECT_EQ(sheet.text("K16"), "System");
    EXPECT_EQ(sheet.number("L17"), 2.0);
    EXPECT_EQ(sheet.number("L18"), 1.25);
    EXPECT_EQ(sheet.text("L20"), "Column Settings");
    EXPECT_EQ(sheet.text("K29"), "Tray Spacing (mm)");
    EXPECT_EQ(sheet.text("R1"), "Enriching Section");
    EXPECT_EQ(sheet.text("R9"), "Stripping Section");
    EXPECT_EQ(sheet.text("R17"), "Feed Information");
    EXPECT_EQ(sheet.text("R23"), "Column Design");
    EXPECT_EQ(sheet.text("Q31"), "Plate Diameter (mm)");
    EXPECT_EQ(sheet.number("R31"), 97.384);
    expect_table(sheet, run2.Data, "K1");
    expect_table(sheet, run2.column_design_data, "Q23");
    EXPECT_EQ(cells_in_columns(sheet, 10, 19), block_size(run2));

    for (const auto& [where, value] : before.cells) {
        SCOPED_TRACE(cell_reference(where));
        ASSERT_TRUE(sheet.cells.count(where));
        EXPECT_EQ(sheet.cells.at(where), value) << "run 1's block is untouched";
    }
}

// The left group follows the stage count: with one stage Data ends on row 2, so the next tables
// start on rows 4 and 9. The right group stays on rows 1, 9, 17 and 23 however short Data is.
TEST_F(WorkbookTest, OneStageColumnKeepsTheRightGroupOnItsFixedRows)
{
    const auto tables = make_tables(1, 1);
    save_ok(tables, 0);
    const auto sheet = read_sheet(file, "Result");
    EXPECT_EQ(sheet.text("A2"), "Tray# 1 (Reboiler)");
    expect_table(sheet, tables.Data, "A1");
    expect_table(sheet, tables.simulation_data, "A4");
    expect_table(sheet, tables.setting_data, "A9");
    expect_table(sheet, tables.enrich_data, "G1");
    expect_table(sheet, tables.strip_data, "G9");
    expect_table(sheet, tables.feed_info_data, "G17");
    expect_table(sheet, tables.column_design_data, "G23");
}

// A failed run still uses up its slot. Run 3 is saved with counter 2 and starts at column 20,
// which is U, and its right group starts at 20 + 6 = 26, which is AA.
TEST_F(WorkbookTest, FailedSaveKeepsTheFileAndTheNextRunLeavesTheGap)
{
    save_ok(make_tables(12, 1), 0);
    const std::string before = file_bytes(file);
    const auto entries = folder_entries(folder.path());

    WorkbookOutcome failed;
    {
        // The limit is an object in its own block, so it has ended before the checks and before
        // run 3's save, which has to succeed.
        const FileSizeLimit limit(2048);
        failed = save_run_workbook(file, make_tables(12, 2), 1);
    }
    EXPECT_EQ(failed.result, WorkbookResult::save_failed);
    EXPECT_TRUE(failed.os_error) << failed.detail;
    // "File too large" is the system's text for EFBIG, so the detail must carry the system's
    // reason and not just say that saving failed.
    EXPECT_NE(failed.detail.find("File too large"), std::string::npos) << failed.detail;
    EXPECT_EQ(file_bytes(file), before) << "byte for byte as before the failed save";
    EXPECT_EQ(folder_entries(folder.path()), entries) << "no temporary file left behind";

    const auto run3 = make_tables(12, 3);
    save_ok(run3, 2);
    const auto sheet = read_sheet(file, "Result");
    EXPECT_EQ(cells_in_columns(sheet, 10, 19), 0u) << "run 2's ten columns K to T stay empty";
    expect_table(sheet, run3.Data, "U1");
    expect_table(sheet, run3.enrich_data, "AA1");
}

// There is no workbook beforehand, so both run counters have to create one. A failure must leave
// the folder empty, which also gives the second pass the same start as the first.
TEST_F(WorkbookTest, NewWorkbookRefusedBySystemNamesTheFileAndTheReason)
{
    for (int runcounter : {0, 1}) { // run 1, and a later run whose workbook is missing
        SCOPED_TRACE(runcounter);
        WorkbookOutcome failed;
        {
            const FileSizeLimit limit(2048);
            failed = save_run_workbook(file, make_tables(12, runcounter + 1), runcounter);
        }
        EXPECT_EQ(failed.result, WorkbookResult::save_failed);
        EXPECT_EQ(failed.detail, "cannot save workbook " + file.string() + ": File too large");
        EXPECT_TRUE(folder_entries(folder.path()).empty()) << "no temporary file left behind";
    }
}

// The fourth argument replaces the check whether the file may be written. Its false answer alone
// must stop the save and be reported as permission denied.
TEST_F(WorkbookTest, AWorkbookTheUserMayNotWriteIsLeftAsItIs)
{
    save_ok(make_tables(12, 1), 0);
    const std::string before = file_bytes(file);
    // Tests run as root, who may write any file: the seam says what access(W_OK) says to a
    // user for a file of mode 0444.
    const auto outcome =
        save_run_workbook(file, make_tables(12, 2), 1, [](const fs::path&) { return false; });
    EXPECT_EQ(outcome.result, WorkbookResult::save_failed);
    EXPECT_EQ(outcome.os_error, std::make_error_code(std::errc::permission_denied));
    EXPECT_EQ(outcome.detail, "the workbook is read-only");
    EXPECT_EQ(file_bytes(file), before) << "byte for byte as before";
}

// Root may write any file, so what access() says cannot tell a read-only workbook; its mode
// can, for root and everybody else alike.
TEST_F(WorkbookTest, AWorkbookWhoseModeLetsNobodyWriteIsLeftAsItIsEvenForRoot)
{
    save_ok(make_tables(12, 1), 0);
    const std::string before = file_bytes(file);
    // Mode 0444: no write bit for owner, group or others. The permissions are compared again
    // afterwards, because replacing the file or changing its mode to get past the refusal would
    // show there.
    const fs::perms read_only = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(file, read_only);
    const auto refused = save_run_workbook(file, make_tables(12, 2), 1);
    EXPECT_EQ(refused.result, WorkbookResult::save_failed);
    EXPECT_EQ(refused.detail, "the workbook is read-only");
    EXPECT_EQ(file_bytes(file), before) << "byte for byte as before";
    EXPECT_EQ(fs::status(file).permissions(), read_only);

    // Same tables and same counter as the refused call, with only the mode changed. The refused
    // attempt must not have left anything that stops the repeat.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(save_run_workbook(file, make_tables(12, 2), 1).result, WorkbookResult::saved)
        << "writable again, the next run adds its block";
}

// libxlsxwriter prints its own "[ERROR][file:line]" lines, which name our temporary file; the
// outcome's detail is the one report.
TEST_F(WorkbookTest, TheLibrarysOwnErrorLinesStayOffStandardError)
{
    ::testing::internal::CaptureStderr();
    // Declared outside the block so that the outcome outlives the size limit, which ends before
    // the captured output is fetched.
    WorkbookOutcome failed;
    {
        const FileSizeLimit limit(2048);
        failed = save_run_workbook(file, make_tables(12, 1), 0);
    }
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(failed.result, WorkbookResult::save_failed);
    EXPECT_EQ(printed, "");
}

TEST_F(WorkbookTest, FirstRunFailsToSaveOverAFolderAndLeavesItAlone)
{
    // Puts a folder, with another one inside, at the workbook's own path, so no file can be put in
    // its place.
    fs::create_directories(file / "inside");
    const auto outcome = save_run_workbook(file, make_tables(12, 1), 0);
    EXPECT_EQ(outcome.result, WorkbookResult::save_failed);
    EXPECT_TRUE(outcome.os_error) << outcome.detail;
    EXPECT_TRUE(fs::is_directory(file / "inside"));
    // The one entry is the folder that stands at the workbook's path.
    EXPECT_EQ(folder_entries(folder.path()).size(), 1u) << "no temporary file left behind";
}

// Counter 1 means a workbook may already be there to extend. A folder at its path must count as a
// refused save with a system error, not as an unreadable workbook.
TEST_F(WorkbookTest, LaterRunWithFolderInTheFilesPlaceIsARefusedSave)
{
    fs::create_directories(file / "inside");
    const auto outcome = save_run_workbook(file, make_tables(12, 2), 1);
    EXPECT_EQ(outcome.result, WorkbookResult::save_failed);
    EXPECT_TRUE(outcome.os_error);
    EXPECT_TRUE(fs::is_directory(file / "inside"));
}

// The new workbook keeps run 2's place at column K and does not move the block to A. The total
// equals one block, so the columns of run 1's slot hold nothing.
TEST_F(WorkbookTest, LaterRunWithoutAWorkbookStartsOneHoldingOnlyItsBlock)
{
    const auto run2 = make_tables(12, 2);
    const auto outcome = save_run_workbook(file, run2, 1);
    ASSERT_EQ(outcome.result, WorkbookResult::saved) << outcome.detail;
    EXPECT_TRUE(outcome.created);
    const auto sheet = read_sheet(file, "Result");
    expect_table(sheet, run2.Data, "K1");
    EXPECT_EQ(sheet.cells.size(), block_size(run2));
}

// `damage` changes a good workbook in place at the given path; `name` labels the failures of its
// case.
struct DamagedCase {
    const char* name;
    std::function<void(const fs::path&)> damage;
};

// Each kind of damage must give `unreadable` with the file's name in the detail. The damaged file
// itself has to survive, since it may still hold the user's earlier runs.
TEST_F(WorkbookTest, DamagedWorkbookIsReportedAndLeftByteForByte)
{
    // Halving the file cuts off the zip directory, which is stored at the end. The later cases
    // leave a valid zip and damage what is inside it, so they get past the opening of the archive
    // and fail on its contents.
    const std::vector<DamagedCase> cases = {
        {"not a zip", [](const fs::path& f) { std::ofstream(f, std::ios::binary) << "PK garbage"; }},
        {"truncated", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
        {"no sheet Result",
         [](const fs::path& f) {
             int error = 0;
             zip_t* z = zip_open(f.c_str(), 0, &error);
             const auto index = zip_name_locate(z, "xl/workbook.xml", 0);
             zip_file_t* in = zip_fopen_index(z, static_cast<zip_uint64_t>(index), 0);
             // zip_fread returns how many bytes it read and the string is cut to that length. The
             // part has to fit into 4096 bytes for the whole of it to be written back.
             std::string xml(4096, '\0');
             xml.resize(static_cast<std::size_t>(zip_fread(in, xml.data(), xml.size())));
             zip_fclose(in);
             // 13 is the length of name="Result" with its quotes. The archive stays valid and
             // still has a sheet, but none called "Result".
             xml.replace(xml.find("name=\"Result\""), 13, "name=\"Other\"");
             zip_file_replace(z, static_cast<zip_uint64_t>(index),
                              zip_source_buffer(z, xml.data(), xml.size(), 0), 0);
             // zip_close is what writes the archive. The buffer source neither copies nor owns its
             // data, so `xml` has to stay alive and unchanged up to this call.
             zip_close(z);
         }},
        {"overlapping column ranges",
         [](const fs::path& f) {
             int error = 0;
             zip_t* z = zip_open(f.c_str(), 0, &error);
             // Well-formed XML whose column entries contradict each other: the range 1 to 5
             // already covers column 4, which the second entry sets again. The data is passed
             // without its closing zero byte, hence sizeof part - 1 below.
             static const char part[] =
                 "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                 "<cols><col min=\"1\" max=\"5\" width=\"9\"/><col min=\"4\" max=\"4\" width=\"20\"/></cols>"
                 "<sheetData/></worksheet>";
             zip_file_add(z, "xl/worksheets/sheet1.xml", zip_source_buffer(z, part, sizeof part - 1, 0),
                          ZIP_FL_OVERWRITE);
             zip_close(z);
         }},
        {"sheet part not XML",
         [](const fs::path& f) {
             int error = 0;
             zip_t* z = zip_open(f.c_str(), 0, &error);
             // The elements are never closed, so the part cannot be parsed even though the zip
             // around it is intact.
             static const char junk[] = "<worksheet><sheetData><row r=\"1\">";
             zip_file_add(z, "xl/worksheets/sheet1.xml", zip_source_buffer(z, junk, sizeof junk - 1, 0),
                          ZIP_FL_OVERWRITE);
             zip_close(z);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh workbook of run 1. On the first pass there is no file yet,
        // and fs::remove then just returns false.
        fs::remove(file);
        save_ok(make_tables(12, 1), 0);
        c.damage(file);
        // Taken after the damage and before the save, so the comparison shows that the save
        // neither repaired nor rewrote the file.
        const std::string damaged = file_bytes(file);
        const auto entries = folder_entries(folder.path());

        const auto outcome = save_run_workbook(file, make_tables(12, 2), 1);
        EXPECT_EQ(outcome.result, WorkbookResult::unreadable);
        EXPECT_NE(outcome.detail.find(file.filename().string()), std::string::npos) << outcome.detail;
        EXPECT_EQ(file_bytes(file), damaged);
        EXPECT_EQ(folder_entries(folder.path()), entries);
    }
}

// Here the workbook is fine and the new block is at fault, so the result is `writing_failed` and
// not `unreadable`. One copy of the bytes serves all three cases, as none may change the file.
TEST_F(WorkbookTest, BlockThatCannotBeWrittenChangesNothing)
{
    save_ok(make_tables(12, 1), 0);
    const std::string before = file_bytes(file);

    auto too_long = make_tables(12, 2);
    // An xlsx cell holds at most 32767 characters, so 40000 do not fit.
    too_long.simulation_data.cells[0][0] = std::string(40000, 'a');
    auto ragged = make_tables(12, 2);
    // The fourth row of Data is now one cell shorter than the list of column titles.
    ragged.Data.cells[3].pop_back();
    // Counter 1699 would start the block at column 16990, past the 16384 columns (A to XFD) of an
    // xlsx sheet.
    const std::vector<std::pair<const char*, std::pair<ResultTables, int>>> cases = {
        {"text longer than a cell holds", {too_long, 1}},
        {"row with a missing cell", {ragged, 1}},
        {"block beyond the last column", {make_tables(12, 1700), 1699}},
    };
    for (const auto& [name, input] : cases) {
        SCOPED_TRACE(name);
        const auto outcome = save_run_workbook(file, input.first, input.second);
        EXPECT_EQ(outcome.result, WorkbookResult::writing_failed) << outcome.detail;
        EXPECT_FALSE(outcome.detail.empty());
        EXPECT_EQ(file_bytes(file), before);
    }
}

// What a spreadsheet program leaves after the user opened run 1's workbook, added a sheet
// before "Result", a bold remark under the block and a number far to the right, and saved:
// shared strings and styles instead of inline strings.
void write_user_edited_workbook(const fs::path& file, const ResultTables& run1)
{
    lxw_workbook* wb = workbook_new(file.c_str());
    // Sheets are numbered in the order they are added. With "Notes" first, "Result" becomes the
    // second sheet and its part is sheet2.xml.
    lxw_worksheet* notes = workbook_add_worksheet(wb, "Notes");
    lxw_worksheet* result = workbook_add_worksheet(wb, "Result");
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);
    // Takes the cells from run_block_cells, so the edited workbook has run 1's block in its usual
    // place. libxlsxwriter stores numbers as double, hence the cast for whole numbers.
    for (const auto& cell : run_block_cells(run1, 0)) {
        const auto row = static_cast<lxw_row_t>(cell.at.row);
        const auto col = static_cast<lxw_col_t>(cell.at.col);
        if (const auto* text = std::get_if<std::string>(&cell.value))
            worksheet_write_string(result, row, col, text->c_str(), nullptr);
        else if (const auto* whole = std::get_if<long long>(&cell.value))
            worksheet_write_number(result, row, col, static_cast<double>(*whole), nullptr);
        else
            worksheet_write_number(result, row, col, std::get<double>(cell.value), nullptr);
    }
    // Both additions lie outside run 2's block: row 40 is below the tables, and AN is column 39
    // counted from 0, while run 2's slot ends at 19.
    worksheet_write_string(result, 39, 0, "user remark", bold); // A40
    worksheet_write_number(result, 1, 39, 42.0, nullptr);       // AN2
    worksheet_write_string(notes, 0, 0, "kept note", nullptr);
    // The file is written by workbook_close, so an error from any write to disk shows here. It
    // must be closed before a test reads it.
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
}

// Maps part names to their contents as read_part returns them, so two workbooks are compared part
// by part and not by the bytes of the zip.
std::map<std::string, std::string> package_parts(const fs::path& file)
{
    std::map<std::string, std::string> parts;
    const XlsxPackage package(file, XlsxPackage::Mode::read_only);
    for (zip_int64_t i = 0; i < zip_get_num_entries(package.archive(), 0); ++i) {
        const std::string name = zip_get_name(package.archive(), static_cast<zip_uint64_t>(i), 0);
        parts[name] = package.read_part(name);
    }
    return parts;
}

// Adding a block may change just the part of the sheet "Result". As the shared strings and the
// styles must stay identical too, run 2's texts have to be stored in the sheet part itself.
TEST_F(WorkbookTest, SheetsCellsAndStylesAddedBetweenRunsAreKept)
{
    write_user_edited_workbook(file, make_tables(12, 1));
    const auto sheet_before = read_sheet(file, "Result");
    const auto parts_before = package_parts(file);

    const auto run2 = make_tables(12, 2);
    save_ok(run2, 1);

    EXPECT_EQ(read_sheet_names(file), (std::vector<std::string>{"Notes", "Result"}));
    EXPECT_EQ(read_sheet(file, "Notes").text("A1"), "kept note");
    const auto sheet = read_sheet(file, "Result");
    EXPECT_EQ(sheet.text("A40"), "user remark");
    EXPECT_EQ(sheet.number("AN2"), 42.0);
    expect_table(sheet, run2.Data, "K1");
    expect_table(sheet, run2.column_design_data, "Q23");
    EXPECT_EQ(sheet.cells.size(), sheet_before.cells.size() + block_size(run2));
    for (const auto& [where, value] : sheet_before.cells) EXPECT_EQ(sheet.cells.at(where), value);

    const auto parts = package_parts(file);
    const std::string result_part =
        XlsxPackage(file, XlsxPackage::Mode::read_only).locate_sheet("Result").sheet;
    // Equal numbers of parts, together with the lookup of each old name below, show that no part
    // was added or dropped.
    ASSERT_EQ(parts.size(), parts_before.size());
    for (const auto& [name, contents] : parts_before)
        if (name != result_part) {
            EXPECT_EQ(parts.at(name), contents) << name << " changed";
        }
    // Style 1 is the bold format, the one format added after the default 0. Losing the s attribute
    // would keep the text and drop its look.
    EXPECT_NE(parts.at(result_part).find("<c r=\"A40\" s=\"1\""), std::string::npos)
        << "the remark keeps its bold style";
}

// Run 1's widths come from creating the file and run 2's from editing it. Both must follow the
// same rule, which is why columns A to H are also compared with K to R.
TEST_F(WorkbookTest, EveryColumnOfABlockIsWideEnoughForItsLongestText)
{
    const auto run1 = make_tables(12, 1), run2 = make_tables(12, 2);
    save_ok(run1, 0); // widths from the writer that creates the workbook
    save_ok(run2, 1); // and from the sheet editor that adds a block
    const auto sheet = read_sheet(file, "Result");
    const auto entries = column_entries(file);

    const auto longest = longest_texts(sheet);
    ASSERT_EQ(longest.size(), 16u) << "columns A to H and K to R hold cells";
    for (const auto& [col, chars] : longest) {
        SCOPED_TRACE(column_letters(col));
        const double shown = shown_chars(entries, col);
        // A band and not an exact value, since widths are rounded when stored. For a longest text
        // of 39 characters the column must show between 39.5 and 41; columns with short texts may
        // reach one character above the default.
        EXPECT_GE(shown, static_cast<double>(chars) + 0.5) << "the longest text fits with room";
        EXPECT_LE(shown, std::max<double>(chars + 2, default_column_chars + 1)) << "no wider than it needs";
    }
    EXPECT_GE(shown_chars(entries, 0), 39.0) << "\"Dist. Comp Control (EtOH mole fraction)\"";
    EXPECT_GE(shown_chars(entries, 7), 18.0) << "52.300000000000004 in every digit";
    // Columns I, J, S and T, the last two of each run's slot, hold no cells and must have no
    // entry, for which shown_chars returns 0.
    for (int col : {8, 9, 18, 19})
        EXPECT_EQ(shown_chars(entries, col), 0.0) << "empty columns keep the default";
    for (int col = 0; col < 8; ++col)
        EXPECT_EQ(shown_chars(entries, col), shown_chars(entries, col + 10))
            << "both writers give the same table the same widths, column " << column_letters(col);
    // Each range must end before the next one starts. This file treats overlapping ranges as
    // damage, so a save that wrote them would block the next run.
    for (std::size_t i = 1; i < entries.size(); ++i) EXPECT_LT(entries[i - 1].max, entries[i].min);
}

// The label "Review" goes two rows below the lowest table, in the block's first column, with one
// sentence per row under it: 31 + 2 = 33 for run 1, and 47 + 2 = 49 for run 2, whose 30 trays push
// the settings further down.
TEST_F(WorkbookTest, ReviewRowsSitTwoRowsBelowTheLowestTableAndLeaveTheWidthsAlone)
{
    const std::string long_sentence =
        "The stage-by-stage profile crosses the feed at stage 19; the feed-location correlation "
        "gives stage 17. The compositions shown assume the feed at stage 19.";
    auto run1 = make_tables(12, 1); // lowest table row: "Column Design" ends on row 31
    run1.review = {long_sentence, "With 41 stages the bottoms reach 0.0151 MeOH mole fraction."};
    auto run2 = make_tables(30, 2); // lowest: "Column Settings" under 30 trays ends on row 47
    run2.review = {long_sentence};
    const auto run3 = make_tables(12, 3); // no findings, no rows
    save_ok(run1, 0);
    // Called on the spot: saves the same tables without review rows in a folder of their own and
    // returns the width of column A. The long sentence would widen that column if it counted.
    const auto widths_without_review = [&] {
        ScratchFolder other{"workbook-plain"};
        const fs::path plain = other.path() / "plain.xlsx";
        EXPECT_EQ(save_run_workbook(plain, make_tables(12, 1), 0).result, WorkbookResult::saved);
        return shown_chars(column_entries(plain), 0);
    }();
    save_ok(run2, 1);
    save_ok(run3, 2);
    const auto sheet = read_sheet(file, "Result");

    EXPECT_EQ(sheet.text("A33"), "Review");
    EXPECT_EQ(sheet.text("A34"), long_sentence);
    EXPECT_EQ(sheet.text("A35"), run1.review[1]);
    // Three more cells for run 1, the label and two sentences; run 2 below adds two, and run 3,
    // without findings, adds none, not even the label.
    EXPECT_EQ(cells_in_columns(sheet, 0, 9), block_size(run1) + 3);
    EXPECT_EQ(sheet.text("K49"), "Review");
    EXPECT_EQ(sheet.text("K50"), long_sentence);
    EXPECT_EQ(cells_in_columns(sheet, 10, 19), block_size(run2) + 2);
    EXPECT_EQ(cells_in_columns(sheet, 20, 29), block_size(run3));

    const auto entries = column_entries(file);
    EXPECT_EQ(shown_chars(entries, 0), widths_without_review) << "by the creating writer";
    EXPECT_EQ(shown_chars(entries, 10), widths_without_review) << "by the sheet editor";
}

// The cost table starts two rows below whatever comes last. For run 1 that is the review sentence
// on row 34, so the title is on row 36; run 2 has no review and its title is on 47 + 2 = 49.
TEST_F(WorkbookTest, CostRowsSitBelowTheReviewAndLeaveTheBlockAndWidthsAlone)
{
    // Given in the order column titles, row labels, cells. It is placed like any other table, with
    // its corner empty, so the title "Cost" stands in column B and the labels in column A.
    const ResultTable cost{{"Cost"},
                           {"TAC ($/yr)", "Cost Basis"},
                           {{6873.23}, {std::string("index 1.0, payback_years 3.0, hours_per_year "
                                                    "8000.0, height_factor 1.2")}}};
    auto run1 = make_tables(12, 1); // lowest table row 31, review label on 33, sentence on 34
    run1.review = {"With 41 stages the bottoms reach 0.0151 MeOH mole fraction."};
    run1.cost_data = cost;
    auto run2 = make_tables(30, 2); // no review: the cost starts two rows below row 47
    run2.cost_data = cost;
    save_ok(run1, 0);
    save_ok(run2, 1);
    const auto sheet = read_sheet(file, "Result");

    EXPECT_EQ(sheet.text("A33"), "Review");
    EXPECT_EQ(sheet.text("B36"), "Cost");
    EXPECT_EQ(sheet.text("A37"), "TAC ($/yr)");
    EXPECT_EQ(sheet.number("B37"), 6873.23);
    EXPECT_EQ(sheet.text("A38"), "Cost Basis");
    EXPECT_EQ(sheet.text("L49"), "Cost");
    EXPECT_EQ(sheet.number("L50"), 6873.23);
    // Title, two labels and two cells beyond the block and its review.
    EXPECT_EQ(cells_in_columns(sheet, 0, 9), block_size(run1) + 2 + 5);
    EXPECT_EQ(cells_in_columns(sheet, 10, 19), block_size(run2) + 5);

    // A workbook without review and cost rows gives the width that column A must still have.
    ScratchFolder other{"workbook-plain"};
    const fs::path plain = other.path() / "plain.xlsx";
    ASSERT_EQ(save_run_workbook(plain, make_tables(12, 1), 0).result, WorkbookResult::saved);
    EXPECT_EQ(shown_chars(column_entries(file), 0), shown_chars(column_entries(plain), 0));
}

// Expected widths are the longest line plus one: "Dist. Flow (kmol/h)" has 19 characters and gives
// 20. The degree-sign case has 22 characters in 25 bytes and must give 23. Results are held
// between the default width and the maximum.
TEST(ColumnWidths, EachColumnTakesItsLongestShownTextAndOneCharacterOfRoom)
{
    const struct Case {
        const char* name;
        TableCell value;
        double chars;
    } cases[] = {
        {"a label", std::string("Dist. Flow (kmol/h)"), 20},
        {"characters, not bytes", std::string("Temperature (°C) °C °C"), 23},
        {"the longest line of a text", std::string("first line\na longer second line\nend"), 21},
        {"a number in its shortest form", 52.300000000000004, 19},
        {"a whole number", 1234567890123LL, 14},
        {"short texts keep the default", std::string("xD"), default_column_chars},
        {"no wider than the widest column", std::string(500, 'w'), max_column_chars},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The short "R" in the same column, two rows down, comes second and must neither shrink
        // the width nor add a second entry for column 4.
        const auto widths = column_widths({{{3, 4}, c.value}, {{5, 4}, std::string("R")}});
        ASSERT_EQ(widths.size(), 1u);
        EXPECT_EQ(widths[0].col, 4);
        EXPECT_DOUBLE_EQ(widths[0].chars, c.chars);
    }
    // 9.140625 is 2340/256: 59 pixels of digits and 5 of margin make 64, and 64 / 7 = 9.1429 is
    // cut down to a whole multiple of 1/256.
    EXPECT_EQ(stored_column_width(8.43), 9.140625) << "as libxlsxwriter stores the default width";
}

// Run 2 covers columns 11 to 18 as the file counts them. K has no entry and gets one, L is marked
// customWidth true and stays, and the range 13 to 1024 is split into single entries for 13 to 18
// and a remainder from 19.
TEST_F(WorkbookTest, WidthsMergeIntoColumnsSetByAnotherProgram)
{
    // As a spreadsheet program leaves it: the user widened column L by hand, and one entry
    // gives every column from M onwards a style at the default width.
    write_user_edited_workbook(file, make_tables(12, 1));
    {
        int error = 0;
        zip_t* z = zip_open(file.c_str(), 0, &error);
        const std::string part = "xl/worksheets/sheet2.xml"; // "Result" is the second sheet
        zip_file_t* in = zip_fopen(z, part.c_str(), 0);
        ASSERT_TRUE(in);
        std::string xml(1 << 20, '\0');
        xml.resize(static_cast<std::size_t>(zip_fread(in, xml.data(), xml.size())));
        zip_fclose(in);
        // The schema wants cols ahead of sheetData, so the new entries go in right before that
        // tag.
        const auto at_data = xml.find("<sheetData");
        ASSERT_NE(at_data, std::string::npos);
        xml.insert(at_data, "<cols><col min=\"12\" max=\"12\" width=\"4.5\" customWidth=\"true\"/>"
                            "<col min=\"13\" max=\"1024\" width=\"8.67\" style=\"1\" "
                            "customWidth=\"false\"/></cols>");
        static std::string kept;
        // libzip reads this buffer when the archive is closed and keeps no copy, so the data must
        // not move or go away before zip_close.
        kept = xml;
        zip_file_add(z, part.c_str(), zip_source_buffer(z, kept.data(), kept.size(), 0), ZIP_FL_OVERWRITE);
        ASSERT_EQ(zip_close(z), 0);
    }
    const auto run2 = make_tables(12, 2);
    save_ok(run2, 1);

    const auto children = worksheet_children(file);
    const auto cols = std::find(children.begin(), children.end(), "cols");
    ASSERT_NE(cols, children.end());
    EXPECT_EQ(std::count(children.begin(), children.end(), "cols"), 1);
    // Makes sure that an element follows cols before the next line dereferences it.
    ASSERT_NE(cols + 1, children.end());
    EXPECT_EQ(*(cols + 1), "sheetData") << "the schema puts cols right before sheetData";

    const auto entries = column_entries(file);
    const ColumnEntry by_hand{12, 12, 4.5, "true", ""};
    ASSERT_NE(std::find(entries.begin(), entries.end(), by_hand), entries.end())
        << "the width set by hand on L stays";
    EXPECT_GT(shown_chars(entries, 10), 19.0) << "K gets its width: \"Tray# 12 (Reboiler)\"";
    // The split entries take the custom flag and width of the block but keep style 1 of the range
    // they were cut from; without it, the user's formatting of these columns would be lost.
    for (int col = 12; col <= 17; ++col) { // M to R: the block's width, the range's style
        SCOPED_TRACE(column_letters(col));
        const auto entry = std::find_if(entries.begin(), entries.end(),
                                        [col](const ColumnEntry& e) { return e.min == col + 1; });
        ASSERT_NE(entry, entries.end());
        EXPECT_EQ(entry->max, col + 1);
        EXPECT_EQ(entry->custom, "1");
        EXPECT_EQ(entry->style, "1");
        // The small allowance is for the rounding in the file: a default of 8.43 is stored as
        // 9.140625 and reads back as about 8.426.
        EXPECT_GT(shown_chars(entries, col), default_column_chars - 0.01);
    }
    // What is left of the split range keeps its width, its style and even the spelling "false".
    const ColumnEntry rest{19, 1024, 8.67, "false", "1"};
    EXPECT_NE(std::find(entries.begin(), entries.end(), rest), entries.end()) << "S onwards as it was";
    for (std::size_t i = 1; i < entries.size(); ++i)
        EXPECT_LT(entries[i - 1].max, entries[i].min) << "entries stay sorted and disjoint";

    const auto sheet = read_sheet(file, "Result");
    expect_table(sheet, run2.Data, "K1");
    expect_table(sheet, run2.column_design_data, "Q23");
}

TEST_F(WorkbookTest, PackageIsWhatSpreadsheetProgramsExpect)
{
    save_ok(make_tables(12, 1), 0);
    const auto parts = package_parts(file);
    for (const auto& [name, contents] : parts) {
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_string(contents.c_str())) << name << " is not well-formed XML";
    }
    const std::string& types = parts.at("[Content_Types].xml");
    EXPECT_NE(types.find("/xl/workbook.xml"), std::string::npos);
    EXPECT_NE(types.find("/xl/worksheets/sheet1.xml"), std::string::npos);

    pugi::xml_document sheet;
    sheet.load_string(parts.at("xl/worksheets/sheet1.xml").c_str());
    const auto data = sheet.child("worksheet").child("sheetData");
    // The starting values lie just below the smallest valid ones: rows in the file count from 1,
    // while parse_cell_reference counts columns from 0.
    int previous_row = 0;
    for (auto row : data.children("row")) {
        EXPECT_GT(row.attribute("r").as_int(), previous_row) << "rows in sheet order";
        previous_row = row.attribute("r").as_int();
        int previous_col = -1;
        for (auto c : row.children("c")) {
            const int col = parse_cell_reference(c.attribute("r").value())->col;
            EXPECT_GT(col, previous_col) << "cells in column order";
            previous_col = col;
            // A cell without a t attribute is a number. Texts must be of type inlineStr; a
            // reference into a shared string table would be type "s" and fail here.
            const std::string_view type = c.attribute("t").value();
            EXPECT_TRUE(type.empty() || type == "inlineStr") << type;
            if (type.empty()) {
                EXPECT_TRUE(c.child("v")) << "a number cell holds its value";
            }
        }
    }
    // The range starts at A1 although that corner is empty, and ends at the last value of "Column
    // Design", in H31.
    EXPECT_STREQ(sheet.child("worksheet").child("dimension").attribute("ref").value(), "A1:H31");
}

// With two stages Data ends on row 3, the simulation table takes rows 5 to 8 and the settings
// start on row 10, so their labels begin in A11.
TEST_F(WorkbookTest, TextsReadBackExactly)
{
    auto tables = make_tables(2, 1);
    // Texts that XML or the xlsx format would alter if written as they are. The bell is not
    // allowed in XML 1.0 and a bare return is read as a line feed, so both need the _xHHHH_
    // escape; a literal _x0041_ must then be escaped itself, or it would come back as "A".
    const std::vector<std::string> texts = {"  leading and trailing  ", "line\nbreak", "tab\there",
                                            "bell\x07 and return\r", "_x0041_ stays literal",
                                            "<&> \"quoted\" °C", ""};
    tables.Data.row_labels.assign(texts.begin(), texts.begin() + 2);
    tables.setting_data.row_labels.assign(texts.begin() + 2, texts.end());
    // Brings the labels back to the nine rows of the settings table, to match its cells; a ragged
    // table would be refused.
    tables.setting_data.row_labels.resize(9, "filler");
    tables.Data.cells[0][0] = std::numeric_limits<double>::quiet_NaN();
    tables.Data.cells[0][1] = -std::numeric_limits<double>::infinity();
    save_ok(tables, 0);

    const auto sheet = read_sheet(file, "Result");
    EXPECT_EQ(sheet.text("A2"), texts[0]);
    EXPECT_EQ(sheet.text("A3"), texts[1]);
    // texts[2] is the first settings label: 10 + 2 - 1 = 11, so it is read from A11, and the last
    // one from A15.
    for (std::size_t i = 2; i < texts.size(); ++i)
        EXPECT_EQ(sheet.text("A" + std::to_string(10 + i - 1)), texts[i]);
    EXPECT_EQ(sheet.text("B2"), "nan") << "a value no number cell can hold is kept as text";
    EXPECT_EQ(sheet.text("C2"), "-inf");
}

} // namespace
} // namespace fractonix

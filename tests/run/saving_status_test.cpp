#include "run/saved_location.h"
#include "run/saving_status.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace fractonix {
namespace {

namespace fs = std::filesystem;

WorkbookOutcome workbook(WorkbookResult result, bool os_error = false)
{
    WorkbookOutcome out;
    out.result = result;
    if (os_error) out.os_error = std::make_error_code(std::errc::permission_denied);
    out.detail = "workbook detail";
    return out;
}

// `saved` of the two images were written; saving stops at the first failure.
ImageOutcome images(int saved, bool os_error = true)
{
    const bool failed = saved < 2;
    return {saved, failed, failed && os_error, failed ? "image detail" : ""};
}

TEST(SavingStatus, EachOutcomeHasItsTextVerdictAndCounterRule)
{
    const std::string unreadable = "Excel File Unreadable, Numerical Result for Run 3 Not Saved!\nPlease "
                                   "Restore or Remove the Excel File!";
    const std::string not_written =
        "Writing Failed, Numerical Result for Run 3 Not Saved!\nThe Excel File Was Left Unchanged!";
    // The counter rule: a run keeps its number once any of its files was written, so that
    // no later run writes under the same number.
    const struct Case {
        const char* name;
        ImageOutcome images;
        WorkbookOutcome workbook;
        std::string text;
        bool yellow, advances; // yellow: not all saved
    } cases[] = {
        {"all saved", images(2), workbook(WorkbookResult::saved), "Run #3  Runtime: 0.062s",
         false, true},
        {"images refused, workbook saved", images(0), workbook(WorkbookResult::saved),
         "Permission Denied, Graphical Result for Run 3 Not Saved! ", true, true},
        {"images not drawn, workbook saved", images(0, false), workbook(WorkbookResult::saved),
         "Drawing Failed, Graphical Result for Run 3 Not Saved! ", true, true},
        {"workbook refused by the OS", images(2), workbook(WorkbookResult::save_failed, true),
         "Permission Denied, Numerical Result for Run 3 Not Saved!\nPlease Close the Excel File "
         "Before Running!",
         true, true},
        {"both refused: the workbook's text wins", images(0),
         workbook(WorkbookResult::save_failed, true),
         "Permission Denied, Numerical Result for Run 3 Not Saved!\nPlease Close the Excel File "
         "Before Running!",
         true, true},
        {"workbook save failed otherwise", images(2), workbook(WorkbookResult::save_failed),
         "Saving Failed, Numerical Result for Run 3 Not Saved!\nThe Excel File Was Left Unchanged!",
         true, true},
        {"workbook unreadable, images written", images(2), workbook(WorkbookResult::unreadable),
         unreadable, true, true},
        {"workbook unreadable, F1 written", images(1), workbook(WorkbookResult::unreadable),
         unreadable, true, true},
        {"workbook unreadable, no image written", images(0), workbook(WorkbookResult::unreadable),
         unreadable, true, false},
        {"block not writable, images written", images(2), workbook(WorkbookResult::writing_failed),
         not_written, true, true},
        {"block not writable, no image written", images(0), workbook(WorkbookResult::writing_failed),
         not_written, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto status = saving_status(3, 0.0625, c.images, c.workbook);
        EXPECT_EQ(status.text, c.text);
        EXPECT_EQ(status.all_saved, !c.yellow);
        EXPECT_EQ(status.counter_advances, c.advances);
        EXPECT_EQ(status.details.size(),
                  std::size_t(c.images.failed) + std::size_t(!c.workbook.numbers_saved()));
    }
}

TEST(SavingStatus, ADetailLeadsWithTheSystemsReasonWhereTheHeadlineNamesAnother)
{
    using std::errc;
    const struct Case {
        std::string detail;
        std::error_code cause;
        std::string shown;
    } cases[] = {
        {"cannot write /r/F1.png: No space left on device", make_error_code(errc::no_space_on_device),
         "No space left on device: cannot write /r/F1.png"},
        {"cannot replace /r/W.xlsx: Is a directory", make_error_code(errc::is_a_directory),
         "Is a directory: cannot replace /r/W.xlsx"},
        {"cannot save workbook /r/W.xlsx: File too large", make_error_code(errc::file_too_large),
         "File too large: cannot save workbook /r/W.xlsx"},
        {"cannot write /r/F1.png: Permission denied", make_error_code(errc::permission_denied),
         "cannot write /r/F1.png: Permission denied"},
        {"the workbook is read-only", make_error_code(errc::permission_denied),
         "the workbook is read-only"},
        {"cannot encode the figure for /r/F1.png", {}, "cannot encode the figure for /r/F1.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(failure_detail(c.detail, c.cause), c.shown);

    // A full disk, as the saving step meets it: the headline and the detail both say so.
    ImageOutcome full_disk = images(0);
    full_disk.detail = "cannot write /r/F1.png: No space left on device";
    full_disk.cause = make_error_code(errc::no_space_on_device);
    const SaveStatus status = saving_status(1, 0.0625, full_disk, workbook(WorkbookResult::saved));
    EXPECT_EQ(status.text, "Disk Full, Graphical Result for Run 1 Not Saved! ");
    EXPECT_EQ(status.details,
              std::vector<std::string>{"No space left on device: cannot write /r/F1.png"});
    EXPECT_FALSE(status.all_saved);
}

// "Please Close the Excel File" sends the user looking for a program holding the file; only a
// refused access earns it.
TEST(SavingStatus, TheWorkbooksHeadlineFollowsTheSystemsReason)
{
    using std::errc;
    const struct Case {
        std::error_code cause;
        std::string text;
    } cases[] = {
        {make_error_code(errc::permission_denied),
         "Permission Denied, Numerical Result for Run 2 Not Saved!\nPlease Close the Excel File "
         "Before Running!"},
        {make_error_code(errc::no_space_on_device),
         "Disk Full, Numerical Result for Run 2 Not Saved!\nPlease Free Disk Space Before Running!"},
        {std::error_code(EDQUOT, std::generic_category()),
         "Disk Full, Numerical Result for Run 2 Not Saved!\nPlease Free Disk Space Before Running!"},
        {make_error_code(errc::is_a_directory),
         "Folder in the Way, Numerical Result for Run 2 Not Saved!\nPlease Remove the Folder "
         "Fractonix_Data_Results.xlsx!"},
        {make_error_code(errc::file_too_large),
         "Saving Failed, Numerical Result for Run 2 Not Saved!\nThe Excel File Was Left Unchanged!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause.message());
        WorkbookOutcome refused = workbook(WorkbookResult::save_failed);
        refused.os_error = c.cause;
        refused.file = "/r/Fractonix_Data/Fractonix_Data_Results.xlsx";
        const SaveStatus status = saving_status(2, 0.0625, images(2), refused);
        EXPECT_EQ(status.text, c.text);
        EXPECT_TRUE(status.counter_advances);
    }
}

TEST(SavingStatus, AWorkbookStartedAgainIsToldInTheDetails)
{
    WorkbookOutcome started_again = workbook(WorkbookResult::saved);
    started_again.created = started_again.missing = true;
    const auto status = saving_status(2, 0.0625, images(2), started_again);
    EXPECT_EQ(status.text, "Run #2  Runtime: 0.062s") << "still a success";
    EXPECT_TRUE(status.all_saved);
    EXPECT_EQ(status.details,
              std::vector<std::string>{"the workbook was missing; a new one was started with this run"});

    WorkbookOutcome first_run = workbook(WorkbookResult::saved);
    first_run.created = true;
    EXPECT_TRUE(saving_status(1, 0.0625, images(2), first_run).details.empty())
        << "run 1 always starts the workbook";
}

TEST(SavingStatus, OnlyARunThatWroteEverythingSaysItWasSaved)
{
    const fs::path f1 = "/r/D_Run2_F1.png", f2 = "/r/D_Run2_F2.png", book = "/r/D_Results.xlsx";
    const struct Case {
        std::vector<fs::path> saved, not_saved;
        std::string said;
    } cases[] = {
        {{f1, f2, book}, {}, "Results saved in /r/"},
        {{book}, {f1, f2}, "Partly saved in /r/: its block in D_Results.xlsx saved; "
                           "D_Run2_F1.png and D_Run2_F2.png not saved"},
        {{f1, f2}, {book}, "Partly saved in /r/: D_Run2_F1.png and D_Run2_F2.png saved; its block "
                           "in D_Results.xlsx not saved"},
        {{}, {f1, f2, book}, "Nothing saved in /r/: D_Run2_F1.png, D_Run2_F2.png and its block in "
                             "D_Results.xlsx not saved"},
    };
    for (const Case& c : cases) {
        SaveStatus status;
        status.all_saved = c.not_saved.empty();
        status.saved_files = c.saved;
        status.not_saved_files = c.not_saved;
        EXPECT_EQ(saving_outcome_text(status, "/r/"), c.said);
    }
}

TEST(SavingStatus, RuntimeHasThreeDecimalsAndFolderFailureDoesNotCount)
{
    EXPECT_EQ(run_status_text(12, 1.0), "Run #12  Runtime: 1.000s");
    EXPECT_EQ(run_status_text(1, 0.0005), "Run #1  Runtime: 0.001s");
    const auto status = folder_failure_status(2, std::make_error_code(std::errc::not_a_directory));
    EXPECT_EQ(status.text, "Folder Not Created, Results for Run 2 Not Saved!\nPlease Check the "
                           "Results Folder!");
    EXPECT_FALSE(status.all_saved);
    EXPECT_FALSE(status.counter_advances);
    ASSERT_EQ(status.details.size(), 1u);
    EXPECT_EQ(folder_failure_status(2, std::make_error_code(std::errc::file_exists),
                                    "a link to the missing /gone")
                  .details,
              std::vector<std::string>{
                  "cannot create the result folder: a link to the missing /gone stands in its place"});
}

} // namespace
} // namespace fractonix

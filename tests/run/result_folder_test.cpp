#include "result_fixtures.h"

#include "run/base_folder.h"
#include "run/result_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fractonix {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

TEST(ResultName, EmptyBecomesOneAndRuleBreakersBecomeTheDefault)
{
    const struct {
        std::string typed, used;
        bool replaced;
    } cases[] = {
        {"", "1", true},
        {"Data", "Data", false},
        {"Run-2_b", "Run-2_b", false},
        {std::string(25, 'z'), std::string(25, 'z'), false},
        {std::string(26, 'z'), "Data", true},
        {"my run", "Data", true},
        {"a/b", "Data", true},
        {"..", "Data", true},
        {"caf\xc3\xa9", "Data", true},
        {" ", "Data", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("typed \"" + c.typed + "\"");
        const auto name = resolve_result_name(c.typed);
        EXPECT_EQ(name.name, c.used);
        EXPECT_EQ(name.replaced, c.replaced);
    }
}

TEST(BaseFolder, CutBeforeTheApplicationBundleOnly)
{
    const struct {
        const char* executable_folder;
        const char* base;
    } cases[] = {
        {"/A/B/Fractonix_Calculation.app/Contents/MacOS", "/A/B/"},
        {"/A/Fractonix_Calculation.app/x/Fractonix_Calculation.app/y", "/A/"},
        {"/opt/fractonix/bin", "/opt/fractonix/bin"},
        {"/A/Other.app/Contents/MacOS", "/A/Other.app/Contents/MacOS"},
    };
    for (const auto& c : cases) EXPECT_EQ(base_folder_for(c.executable_folder).string(), c.base);
}

TEST(ResultFiles, NamesFollowTheResultNameAndRunNumber)
{
    const auto save_path = result_save_path("/srv/base", "Data");
    EXPECT_EQ(save_path.string(), "/srv/base/Results/Fractonix_Data/");
    const auto run2 = result_files(save_path, "Data", 2);
    EXPECT_EQ(run2.figure1.string(), "/srv/base/Results/Fractonix_Data/Fractonix_Data_Run2_F1.png");
    EXPECT_EQ(run2.figure2.string(), "/srv/base/Results/Fractonix_Data/Fractonix_Data_Run2_F2.png");
    EXPECT_EQ(run2.workbook.string(), "/srv/base/Results/Fractonix_Data/Fractonix_Data_Results.xlsx");
    EXPECT_EQ(result_files(result_save_path("/b/", "1"), "1", 13).figure2.string(),
              "/b/Results/Fractonix_1/Fractonix_1_Run13_F2.png");
}

class FolderTest : public ::testing::Test {
protected:
    ScratchFolder base{"folder"};
    fs::path save_path = result_save_path(base.path(), "Data");
    fs::path old_file = save_path / "Fractonix_Data_Run1_F1.png";
    int questions = 0;
    ResultsLock lock;

    void make_old_results()
    {
        fs::create_directories(save_path);
        std::ofstream(old_file) << "old image";
    }
    OverwriteQuestion answer(bool yes)
    {
        return [this, yes](const std::filesystem::path& asked_about) {
            EXPECT_TRUE(result_folder_exists(asked_about)) << "the question names the folder";
            ++questions;
            return yes;
        };
    }
};

TEST_F(FolderTest, OnlyTheFirstRunAsksAndOnlyAboutAnExistingFolder)
{
    auto first = resolve_result_folder("Data", base.path(), 0, answer(true), lock);
    EXPECT_EQ(first.check, FolderCheck::proceed);
    EXPECT_EQ(first.save_path, save_path);
    EXPECT_EQ(questions, 0) << "no folder, no question";

    make_old_results();
    auto later = resolve_result_folder("Data", base.path(), 3, answer(true), lock);
    EXPECT_EQ(later.check, FolderCheck::proceed);
    EXPECT_EQ(questions, 0) << "later runs keep using the folder";
    EXPECT_TRUE(fs::exists(old_file));
}

TEST_F(FolderTest, AnswerNoRefusesAndKeepsTheFolder)
{
    make_old_results();
    const auto r = resolve_result_folder("Data", base.path(), 0, answer(false), lock);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(r.check, FolderCheck::refused_exists);
    EXPECT_EQ(refusal_text(r.check), "Folder Already Exists!\n Please Re-enter File Name!");
    EXPECT_TRUE(fs::exists(old_file));
}

TEST_F(FolderTest, AFolderHeldByAnotherCopyIsRefusedBeforeAnyQuestionOrRemoval)
{
    make_old_results();
    ResultsLock other_copy;
    ASSERT_EQ(other_copy.hold(save_path), ResultsLock::State::held);
    for (int runcounter : {0, 2}) {
        const auto r = resolve_result_folder("Data", base.path(), runcounter, answer(true), lock);
        EXPECT_EQ(r.check, FolderCheck::refused_in_use);
        EXPECT_EQ(refusal_text(r.check), "Folder In Use!\n Please Re-enter File Name!");
    }
    EXPECT_EQ(questions, 0);
    EXPECT_TRUE(fs::exists(old_file)) << "nothing removed";

    const auto other_name = resolve_result_folder("Other", base.path(), 0, answer(true), lock);
    EXPECT_EQ(other_name.check, FolderCheck::proceed) << "another name is free";
    other_copy.release();
    auto freed = resolve_result_folder("Data", base.path(), 0, answer(true), lock);
    EXPECT_EQ(freed.check, FolderCheck::proceed);
    EXPECT_TRUE(replace_accepted_folder(freed));
    EXPECT_FALSE(fs::exists(old_file)) << "once free, the overwrite goes on as before";
}

// A run killed while writing left its temporaries; the next copy to hold the folder removes
// them, even when it then keeps the folder as it is.
TEST_F(FolderTest, LeftoversOfAKilledRunGoWhenTheFolderIsHeldAgain)
{
    make_old_results();
    const fs::path leftover = save_path / "Fractonix_Data_Run1_F1.png.999-0.part";
    std::ofstream(leftover) << "cut short";
    ResultsLock killed_writers_successor;
    const auto r = resolve_result_folder("Data", base.path(), 0, answer(false), killed_writers_successor);
    EXPECT_EQ(r.check, FolderCheck::refused_exists);
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(old_file));

    ResultsLock other_copy; // while the folder is held, a temporary is a live one
    std::ofstream(leftover) << "being written";
    EXPECT_EQ(resolve_result_folder("Data", base.path(), 0, answer(false), other_copy).check,
              FolderCheck::refused_in_use);
    EXPECT_TRUE(fs::exists(leftover));
}

TEST_F(FolderTest, AFolderNoLockCanBeTakenOnIsRefusedUntouched)
{
    make_old_results();
    // A folder where the lock file belongs cannot be opened as a file by any user, root included.
    fs::create_directories(results_lock_file(save_path));
    const auto r = resolve_result_folder("Data", base.path(), 0, answer(true), lock);
    EXPECT_EQ(r.check, FolderCheck::refused_no_lock);
    EXPECT_TRUE(r.lock_error);
    EXPECT_EQ(refusal_text(r.check), "Folder Cannot Be Locked!\n Please Check the Results Folder!");
    EXPECT_EQ(questions, 0);
    EXPECT_TRUE(fs::exists(old_file)) << "nothing removed";
}

// A yes is only an agreement: the folder goes when the run is sure to save, not before.
TEST_F(FolderTest, AnswerYesRemovesEverythingOnlyWhenTheRunReplacesIt)
{
    make_old_results();
    fs::create_directories(save_path / "nested" / "deeper");
    auto r = resolve_result_folder("Data", base.path(), 0, answer(true), lock);
    EXPECT_EQ(r.check, FolderCheck::proceed);
    EXPECT_TRUE(r.overwrite_accepted);
    EXPECT_TRUE(fs::exists(old_file)) << "nothing removed by the answer alone";
    EXPECT_TRUE(replace_accepted_folder(r));
    EXPECT_FALSE(fs::exists(save_path));
    EXPECT_TRUE(fs::exists(base.path() / "Results")) << "only the result folder goes";
}

TEST_F(FolderTest, EmptyNameUsesFolderOneAndSaysSo)
{
    const auto r = resolve_result_folder("", base.path(), 0, answer(true), lock);
    EXPECT_EQ(r.name.name, "1");
    EXPECT_TRUE(r.name.replaced);
    EXPECT_EQ(r.save_path, result_save_path(base.path(), "1"));
}

TEST_F(FolderTest, CreationMakesParentsAndReportsAFileInTheWay)
{
    EXPECT_FALSE(create_result_folder(save_path));
    EXPECT_TRUE(result_folder_exists(save_path));

    const auto blocked = result_save_path(base.path(), "Blocked");
    std::ofstream(base.path() / "Results" / "Fractonix_Blocked") << "a file, not a folder";
    EXPECT_FALSE(result_folder_exists(blocked));
    EXPECT_TRUE(create_result_folder(blocked));
}

// Makes one file inside `folder` impossible to delete: a read-only folder for ordinary users,
// the immutable attribute for root, who ignores permissions. Returns an undo action, or
// nothing when neither is possible here.
std::function<void()> make_undeletable(const fs::path& folder, const fs::path& file)
{
    if (geteuid() != 0) {
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        return [folder] { fs::permissions(folder, fs::perms::owner_all); };
    }
    const int fd = open(file.c_str(), O_RDONLY);
    int flags = 0;
    if (fd < 0 || ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
        if (fd >= 0) close(fd);
        return {};
    }
    int immutable = flags | FS_IMMUTABLE_FL;
    const bool set = ioctl(fd, FS_IOC_SETFLAGS, &immutable) == 0;
    close(fd);
    if (!set) return {};
    return [file, flags] {
        const int fd = open(file.c_str(), O_RDONLY);
        int restored = flags;
        ioctl(fd, FS_IOC_SETFLAGS, &restored);
        close(fd);
    };
}

TEST_F(FolderTest, FailedRemovalRefusesWithTheOsErrorAndKeepsWhatWasNotRemoved)
{
    make_old_results();
    const auto locked = save_path / "locked";
    fs::create_directories(locked);
    std::ofstream(locked / "held.xlsx") << "held";
    const auto undo = make_undeletable(locked, locked / "held.xlsx");
    if (!undo) GTEST_SKIP() << "this file system offers no way to make a file undeletable";

    auto r = resolve_result_folder("Data", base.path(), 0, answer(true), lock);
    const bool replaced = replace_accepted_folder(r);
    undo();
    EXPECT_FALSE(replaced);
    EXPECT_EQ(r.check, FolderCheck::refused_removal_failed);
    EXPECT_TRUE(r.removal_error);
    EXPECT_EQ(refusal_text(r.check), "Permission Denied!\n Please Close Relevant Files!");
    EXPECT_TRUE(fs::exists(locked / "held.xlsx"));
}

} // namespace
} // namespace fractonix

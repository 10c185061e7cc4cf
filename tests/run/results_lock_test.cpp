#include "run/result_folder.h"
#include "run/results_lock.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fractonix {
namespace {

namespace fs = std::filesystem;
using State = ResultsLock::State;

class ResultsLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "fractonix_lock_XXXXXX").string();
        base_ = ::mkdtemp(pattern.data());
    }
    void TearDown() override { fs::remove_all(base_); }
    fs::path folder(const char* name) const { return result_save_path(base_, name); }
    fs::path base_;
};

TEST_F(ResultsLockTest, TheLockFileLiesBesideTheFolderSoAnOverwriteKeepsIt)
{
    EXPECT_EQ(results_lock_file(fs::path("/b/Results/Fractonix_Data/")),
              fs::path("/b/Results/.Fractonix_Data.lock"));
    ResultsLock lock;
    ASSERT_EQ(lock.hold(folder("Data")), State::held) << lock.error().message();
    EXPECT_TRUE(fs::exists(base_ / "Results" / ".Fractonix_Data.lock"));
    EXPECT_FALSE(fs::exists(folder("Data"))) << "taking the lock creates no result folder";
    EXPECT_EQ(folder_in_use_reason(folder("Data")),
              "Results folder " + (base_ / "Results" / "Fractonix_Data").string() +
                  " is in use by another running copy of Fractonix Calculation; choose another "
                  "result name.");
}

TEST_F(ResultsLockTest, OneHolderPerFolderUntilItReleasesOrMovesToAnotherName)
{
    ResultsLock first, second, other;
    ASSERT_EQ(first.hold(folder("Data")), State::held);
    EXPECT_EQ(first.hold(folder("Data")), State::held) << "holding again changes nothing";
    EXPECT_EQ(second.hold(folder("Data")), State::in_use);
    EXPECT_EQ(other.hold(folder("Other")), State::held) << "another name is another folder";

    ASSERT_EQ(first.hold(folder("Third")), State::held); // a new name lets the old folder go
    EXPECT_EQ(second.hold(folder("Data")), State::held);
    ResultsLock moved = std::move(second);
    EXPECT_EQ(first.hold(folder("Data")), State::in_use) << "a moved lock is still held";
    moved.release();
    EXPECT_EQ(first.hold(folder("Data")), State::held);
}

// A lock taken in a child process, as another running copy takes it: as the test's own user,
// or as one whom the mode bits bind ("nobody" when the test runs as root, whom permissions
// never stop). The child keeps what it took until it is killed, as a crash would end it.
class LockInChild {
public:
    LockInChild(const fs::path& save_path, bool ordinary_user)
    {
        int report[2];
        if (::pipe(report) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            if (ordinary_user && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                ::_exit(3);
            ResultsLock lock;
            const Report taken{lock.hold(save_path), lock.error().value()};
            (void)!::write(report[1], &taken, sizeof taken);
            ::pause();
            ::_exit(0);
        }
        if (::read(report[0], &report_, sizeof report_) != sizeof report_) report_ = {};
        ::close(report[0]);
        ::close(report[1]);
    }
    ~LockInChild() { kill(); }
    LockInChild(const LockInChild&) = delete;
    LockInChild& operator=(const LockInChild&) = delete;

    void kill()
    {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    State state() const { return report_.state; }
    int error() const { return report_.error; }

private:
    struct Report {
        State state = State::unlocked;
        int error = 0;
    };
    pid_t pid_ = -1;
    Report report_;
};

TEST_F(ResultsLockTest, ACopyThatDiesWithoutReleasingBlocksNobody)
{
    LockInChild child(folder("Data"), false);
    ASSERT_EQ(child.state(), State::held);
    ResultsLock lock;
    EXPECT_EQ(lock.hold(folder("Data")), State::in_use);
    child.kill();
    EXPECT_EQ(lock.hold(folder("Data")), State::held);
}

// A lock file this user may only read still keeps a second copy out; where no lock can be
// taken at all, the folder is unavailable, never written unlocked.
TEST_F(ResultsLockTest, ALockFileThatCannotBeWrittenStillLocksAndNoLockMeansNoWriting)
{
    // Made by a copy that ran earlier, then made read-only.
    const fs::path lock_file = results_lock_file(folder("Data"));
    {
        ResultsLock first;
        ASSERT_EQ(first.hold(folder("Data")), State::held);
    }
    fs::permissions(base_, fs::perms::all); // the ordinary user works here too
    fs::permissions(base_ / "Results", fs::perms::all);
    fs::permissions(lock_file, fs::perms::owner_read | fs::perms::group_read |
                                   fs::perms::others_read);
    {
        LockInChild read_only(folder("Data"), true);
        EXPECT_EQ(read_only.state(), State::held) << std::strerror(read_only.error());
        ResultsLock writer;
        EXPECT_EQ(writer.hold(folder("Data")), State::in_use) << "held through the read-only file";
    }

    // A Results folder nobody may write and no lock file in it: no lock, and the reason.
    fs::permissions(base_ / "Results", fs::perms::owner_read | fs::perms::owner_exec |
                                           fs::perms::group_read | fs::perms::group_exec |
                                           fs::perms::others_read | fs::perms::others_exec);
    LockInChild none(folder("Other"), true);
    fs::permissions(base_ / "Results", fs::perms::owner_all);
    EXPECT_EQ(none.state(), State::unavailable);
    EXPECT_EQ(none.error(), EACCES);
    EXPECT_EQ(folder_not_lockable_reason(folder("Other"), {EACCES, std::generic_category()}),
              "Results folder " + (base_ / "Results" / "Fractonix_Other").string() +
                  " cannot be locked against another running copy (" +
                  (base_ / "Results" / ".Fractonix_Other.lock").string() +
                  ": Permission denied); run not started.");

    // For every user, root included: a file where the Results folder should be. Nothing can be
    // written there, so no lock is taken and the folder's creation step reports the fault.
    const fs::path blocked_base = base_ / "blocked";
    fs::create_directories(blocked_base);
    std::ofstream(blocked_base / "Results") << "a file";
    ResultsLock blocked;
    EXPECT_EQ(blocked.hold(result_save_path(blocked_base, "Data")), State::unlocked);
    EXPECT_TRUE(blocked.error());
}

} // namespace
} // namespace fractonix

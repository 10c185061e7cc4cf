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

TEST_F(ResultsLockTest, ACopyThatDiesWithoutReleasingBlocksNobody)
{
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ResultsLock lock;
        const char held = lock.hold(folder("Data")) == State::held ? 'y' : 'n';
        (void)!::write(ready[1], &held, 1);
        ::pause(); // until killed, as a crash would end it
        ::_exit(0);
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 'y');
    ResultsLock lock;
    EXPECT_EQ(lock.hold(folder("Data")), State::in_use);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(lock.hold(folder("Data")), State::held);
    ::close(ready[0]);
    ::close(ready[1]);
}

// Runs `attempt` in a child process as a user whom the mode bits bind: the test's own user,
// or "nobody" when the test runs as root, whom permissions never stop. Returns the state the
// child's lock reached, with the child's error when it had one.
struct ChildHold {
    State state;
    int error;
};
ChildHold hold_as_ordinary_user(const fs::path& save_path, const fs::path& base)
{
    int report[2];
    if (::pipe(report) != 0) return {State::unlocked, errno};
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0) {
            fs::permissions(base, fs::perms::all); // nobody must reach the folder
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        }
        ResultsLock lock;
        const ChildHold held{lock.hold(save_path), lock.error().value()};
        (void)!::write(report[1], &held, sizeof held);
        ::_exit(0);
    }
    ChildHold held{State::unlocked, 0};
    const bool reported = ::read(report[0], &held, sizeof held) == sizeof held;
    ::waitpid(child, nullptr, 0);
    ::close(report[0]);
    ::close(report[1]);
    if (!reported) held.state = State::unlocked;
    return held;
}

// A lock file this user may only read still keeps a second copy out; where no lock can be
// taken at all, the folder is unavailable, never written unlocked.
TEST_F(ResultsLockTest, ALockFileThatCannotBeWrittenStillLocksAndNoLockMeansNoWriting)
{
    // Made before the child starts, as a copy that ran earlier made it; then read-only.
    const fs::path lock_file = results_lock_file(folder("Data"));
    {
        ResultsLock first;
        ASSERT_EQ(first.hold(folder("Data")), State::held);
    }
    fs::permissions(base_ / "Results", fs::perms::all);
    fs::permissions(lock_file, fs::perms::owner_read | fs::perms::group_read |
                                   fs::perms::others_read);
    const ChildHold read_only = hold_as_ordinary_user(folder("Data"), base_);
    EXPECT_EQ(read_only.state, State::held) << std::strerror(read_only.error);

    // Held through the read-only file by a process that lives on: the writer is kept out.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        ResultsLock lock;
        const char held = lock.hold(folder("Data")) == State::held ? 'y' : 'n';
        (void)!::write(ready[1], &held, 1);
        ::pause();
        ::_exit(0);
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    ResultsLock writer;
    EXPECT_EQ(writer.hold(folder("Data")), State::in_use);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);

    // A Results folder nobody may write and no lock file in it: no lock, and the reason.
    fs::permissions(base_ / "Results", fs::perms::owner_read | fs::perms::owner_exec |
                                           fs::perms::group_read | fs::perms::group_exec |
                                           fs::perms::others_read | fs::perms::others_exec);
    const ChildHold none = hold_as_ordinary_user(folder("Other"), base_);
    fs::permissions(base_ / "Results", fs::perms::owner_all);
    EXPECT_EQ(none.state, State::unavailable);
    EXPECT_EQ(none.error, EACCES);
    EXPECT_EQ(folder_not_lockable_reason(folder("Other"), {EACCES, std::generic_category()}),
              "Results folder " + (base_ / "Results" / "Fractonix_Other").string() +
                  " cannot be locked against another running copy (" +
                  (base_ / "Results" / ".Fractonix_Other.lock").string() +
                  ": Permission denied); run not started.");

    // For every user, root included: a file where the Results folder should be.
    const fs::path blocked_base = base_ / "blocked";
    fs::create_directories(blocked_base);
    std::ofstream(blocked_base / "Results") << "a file";
    ResultsLock blocked;
    EXPECT_EQ(blocked.hold(result_save_path(blocked_base, "Data")), State::unavailable);
    EXPECT_TRUE(blocked.error());
}

} // namespace
} // namespace fractonix

#include "run/results_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace fractonix {

namespace fs = std::filesystem;

namespace {

fs::path folder_of(const fs::path& save_path)
{
    return save_path.has_filename() ? save_path : save_path.parent_path();
}

std::error_code last_os_error() { return {errno, std::generic_category()}; }

bool write_refused(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// Close-on-exec: a child process must not keep the folder after this one ends. flock takes
// an exclusive lock through a read-only descriptor too, so a lock file this user may not
// write still serves; only when neither open works is there no lock to be had.
int open_lock_file(const fs::path& file, std::error_code& error)
{
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    error = last_os_error();
    if (!write_refused(error.value())) return -1;
    fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) error = {};
    return fd;
}

} // namespace

fs::path results_lock_file(const fs::path& save_path)
{
    const fs::path folder = folder_of(save_path);
    return folder.parent_path() / ("." + folder.filename().string() + ".lock");
}

std::string folder_in_use_reason(const fs::path& save_path)
{
    return "Results folder " + folder_of(save_path).string() +
           " is in use by another running copy of Fractonix Calculation; choose another result "
           "name.";
}

std::string folder_not_lockable_reason(const fs::path& save_path, std::error_code error)
{
    return "Results folder " + folder_of(save_path).string() + " cannot be locked against " +
           "another running copy (" + results_lock_file(save_path).string() + ": " +
           error.message() + "); run not started.";
}

ResultsLock::ResultsLock(ResultsLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), state_(std::exchange(other.state_, State::unlocked)),
      error_(other.error_), save_path_(std::move(other.save_path_))
{
}

ResultsLock& ResultsLock::operator=(ResultsLock&& other) noexcept
{
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        state_ = std::exchange(other.state_, State::unlocked);
        error_ = other.error_;
        save_path_ = std::move(other.save_path_);
    }
    return *this;
}

ResultsLock::~ResultsLock() { release(); }

ResultsLock::State ResultsLock::hold(const fs::path& save_path)
{
    if (state_ == State::held && save_path == save_path_) return state_;
    release();
    save_path_ = save_path;
    const fs::path file = results_lock_file(save_path);
    fs::create_directories(file.parent_path(), error_);
    // Without a results folder nothing can be written to lock against: the folder's own
    // creation step then says why, which names the real fault better than the lock would.
    if (error_) {
        state_ = State::unlocked;
        return state_;
    }
    fd_ = open_lock_file(file, error_);
    if (fd_ < 0) {
        state_ = State::unavailable;
        return state_;
    }
    int locked;
    do locked = ::flock(fd_, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked == 0) {
        state_ = State::held;
    } else if (errno == EWOULDBLOCK) {
        state_ = State::in_use;
    } else {
        error_ = last_os_error(); // no flock on this file system: nothing keeps a second copy out
        state_ = State::unavailable;
    }
    if (state_ != State::held) {
        ::close(fd_);
        fd_ = -1;
    }
    return state_;
}

void ResultsLock::release()
{
    // The file stays: removing it would let a third copy lock a new file while a second still
    // waits on the old one.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    state_ = State::unlocked;
    error_ = {};
}

} // namespace fractonix

#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace fractonix {

//! "<base>/Results/.Fractonix_<name>.lock" for the result folder `save_path`: beside the
//! folder, not in it, because an overwrite removes the folder.
std::filesystem::path results_lock_file(const std::filesystem::path& save_path);

//! The reason a run is refused when another running copy holds the folder, naming it.
std::string folder_in_use_reason(const std::filesystem::path& save_path);

//! The reason a run is refused when no lock could be taken on the folder: the lock file and
//! the system's reason.
std::string folder_not_lockable_reason(const std::filesystem::path& save_path,
                                       std::error_code error);

//! Exclusive hold on one result folder, so that two running copies of the program never write
//! the same folder and workbook: an advisory flock on the folder's lock file. The system
//! releases it when the process ends in any way, so a crashed copy blocks nobody.
//!
//! A process keeps at most one folder: holding another releases the first. Moves, not copies.
class ResultsLock {
public:
    enum class State {
        unlocked,    //!< nothing held (yet)
        held,        //!< this process holds the folder
        in_use,      //!< another process holds it
        unavailable, //!< no lock could be taken (see `error`): nobody may write the folder
    };

    ResultsLock() = default;
    ResultsLock(ResultsLock&& other) noexcept;
    ResultsLock& operator=(ResultsLock&& other) noexcept;
    ~ResultsLock();

    //! Holds the folder `save_path`, creating the Results folder and the lock file when
    //! missing; a no-op when this object holds it already. Never waits for another process.
    //! A lock file this user may only read (made read-only, or another user's on a shared
    //! drive) is locked through a read-only descriptor, which flock accepts. When no lock can
    //! be taken at all (a read-only Results folder without a lock file, a file system without
    //! flock) the state is `unavailable` with the system's error, and the run must not write.
    State hold(const std::filesystem::path& save_path);

    void release();

    State state() const { return state_; }
    std::error_code error() const { return error_; }
    const std::filesystem::path& save_path() const { return save_path_; }

private:
    int fd_ = -1;
    State state_ = State::unlocked;
    std::error_code error_;
    std::filesystem::path save_path_;
};

} // namespace fractonix

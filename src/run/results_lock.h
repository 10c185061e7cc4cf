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

//! Exclusive hold on one result folder, so that two running copies of the program never write
//! the same folder and workbook: an advisory flock on the folder's lock file. The system
//! releases it when the process ends in any way, so a crashed copy blocks nobody.
//!
//! A process keeps at most one folder: holding another releases the first. Moves, not copies.
class ResultsLock {
public:
    enum class State {
        unlocked, //!< nothing held (yet), or the lock file could not be made (see `error`)
        held,     //!< this process holds the folder
        in_use,   //!< another process holds it
    };

    ResultsLock() = default;
    ResultsLock(ResultsLock&& other) noexcept;
    ResultsLock& operator=(ResultsLock&& other) noexcept;
    ~ResultsLock();

    //! Holds the folder `save_path`, creating the Results folder and the lock file when
    //! missing; a no-op when this object holds it already. Never waits for another process.
    //! When the lock file cannot be made (a read-only Results folder), the state is
    //! `unlocked` with the system's error: the run then goes on as it would without a lock,
    //! and the saving step reports the folder it cannot write.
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

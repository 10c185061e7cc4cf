#pragma once

#include <atomic>
#include <cstddef>
#include <functional>

namespace fractonix {

//! How a caller follows and stops a long batch of designs. Both are used from worker threads:
//! `progress` must be safe to call from any thread.
struct StudyControl {
    std::function<void(std::size_t done, std::size_t total)> progress;
    const std::atomic<bool>* cancel = nullptr; //!< when set, no further job starts
};

//! Runs job(i) for i = 0 … count − 1 spread over the machine's cores, the calling thread
//! included. A job's exception stops the jobs not yet started and reaches the caller; a
//! cancelled batch leaves the jobs it did not start undone.
void for_each_in_parallel(std::size_t count, const std::function<void(std::size_t)>& job,
                          const StudyControl& control = {});

} // namespace fractonix

#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace fractonix::ui {

//! One piece of work at a time on a thread of its own, so the GUI thread never waits for a
//! calculation. The work gets a flag that asks it to stop early; it hands its result back to
//! the GUI thread itself (a queued call).
class BackgroundJob {
public:
    BackgroundJob() = default;
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;
    ~BackgroundJob() { stop(); }

    //! Stops the work in hand, then starts `work`.
    void start(std::function<void(const std::atomic<bool>& cancel)> work);
    //! Asks the work in hand to stop and waits until it has.
    void stop();
    //! The work has started and not yet returned.
    bool busy() const { return busy_ && busy_->load(); }

private:
    std::thread thread_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    std::shared_ptr<std::atomic<bool>> busy_;
};

} // namespace fractonix::ui

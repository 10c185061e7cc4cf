#include "ui/background_job.h"

namespace fractonix::ui {

std::shared_ptr<BackgroundJob::State> BackgroundJob::begin()
{
    stop();
    state_ = std::make_shared<State>();
    return state_;
}

void BackgroundJob::launch(std::function<void()> body) { thread_ = std::thread(std::move(body)); }

void BackgroundJob::stop()
{
    if (!state_) return;
    state_->cancel = true;
    if (thread_.joinable()) thread_.join();
    state_->busy = false;
}

} // namespace fractonix::ui

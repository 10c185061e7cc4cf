#include "ui/background_job.h"

namespace fractonix::ui {

void BackgroundJob::start(std::function<void(const std::atomic<bool>& cancel)> work)
{
    stop();
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    busy_ = std::make_shared<std::atomic<bool>>(true);
    thread_ = std::thread([work = std::move(work), cancel = cancel_, busy = busy_] {
        work(*cancel);
        *busy = false;
    });
}

void BackgroundJob::stop()
{
    if (cancel_) *cancel_ = true;
    if (thread_.joinable()) thread_.join();
}

} // namespace fractonix::ui

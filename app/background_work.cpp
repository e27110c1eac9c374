#include "app/background_work.h"

#include <stdexcept>

namespace tarvin {

BackgroundWork::BackgroundWork(UserDialogs& dialogs) : dialogs_(dialogs) {}

BackgroundWork::~BackgroundWork() {
  // Joined here, while this object can still take the job's last posted call, which Qt then
  // drops with the object.
  if (thread_.joinable()) {
    thread_.request_stop();
    thread_.join();
  }
}

void BackgroundWork::Start(const std::string& progressText, Job job, Finished finished) {
  if (running_) throw std::logic_error("background work is already running");
  finished_ = std::move(finished);
  running_ = true;
  cancelled_ = false;
  error_ = nullptr;
  thread_ = std::jthread([this, job = std::move(job), number = ++job_](std::stop_token stop) {
    try {
      job(stop);
    } catch (...) {
      error_ = std::current_exception();
    }
    QMetaObject::invokeMethod(
        this, [this, number] { Finish(number); }, Qt::QueuedConnection);
  });
  progress_ = dialogs_.ShowProgress(progressText, [this] {
    cancelled_ = true;
    thread_.request_stop();
  });
}

void BackgroundWork::Cancel() {
  if (!running_) return;
  cancelled_ = true;
  thread_.request_stop();
  Finish(job_);
}

void BackgroundWork::Finish(std::uint64_t job) {
  // The report of a job already finished by Cancel.
  if (!running_ || job != job_) return;
  thread_.join();
  progress_.reset();
  running_ = false;
  const Finished finished = std::move(finished_);
  finished(error_, cancelled_);
}

}  // namespace tarvin

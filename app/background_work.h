// Long work off the user-interface thread, one job at a time: the job runs on a thread of its
// own with a stop token while the window goes on drawing itself; a progress notice with a cancel
// button comes up if it lasts longer than a moment, and cancel asks the job to stop. What came
// of it reaches the user-interface thread through the event loop.
#pragma once

#include <QObject>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <thread>

#include "model/environment.h"

namespace tarvin {

class BackgroundWork final : public QObject {
  Q_OBJECT

 public:
  using Job = std::function<void(std::stop_token)>;
  // On the user-interface thread: what the job threw (nothing when it finished), and whether the
  // person cancelled, in which case whatever the job gave is to be dropped.
  using Finished = std::function<void(std::exception_ptr error, bool cancelled)>;

  explicit BackgroundWork(UserDialogs& dialogs);
  // Asks a running job to stop and waits for it; its Finished is then never called.
  ~BackgroundWork() override;

  // Throws std::logic_error while a job is running.
  void Start(const std::string& progressText, Job job, Finished finished);
  bool Running() const { return running_; }
  // As the notice's cancel does, but at once: asks a running job to stop, waits for it, and calls
  // its Finished now, as cancelled, for a window that is closing.
  void Cancel();

 private:
  // `job` tells the report of a job from that of a later one, which the report may reach after.
  void Finish(std::uint64_t job);

  UserDialogs& dialogs_;
  std::unique_ptr<ProgressNotice> progress_;
  Finished finished_;
  bool running_ = false;
  bool cancelled_ = false;
  std::uint64_t job_ = 0;
  std::exception_ptr error_;  // what the job threw; set on its thread before it ends
  std::jthread thread_;
};

}  // namespace tarvin

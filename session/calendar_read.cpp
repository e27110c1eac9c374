#include "session/calendar_read.h"

#include <atomic>

#include "platform/utf8_path.h"

namespace tarvin {

// The flag the calendar reader's stop signal reads; this is the one place that sets one.
struct CalendarRead::Stop {
  std::atomic<bool> Requested{false};
};

std::string FileNameOf(const std::string& path) { return PathToUtf8(PathFromUtf8(path).filename()); }

std::string ReadingCalendarText(const std::string& name) { return "Чтение календаря «" + name + "»..."; }

CalendarRead::CalendarRead(std::string path, int year, Finish finish)
    : path_(std::move(path)),
      year_(year),
      progressText_(ReadingCalendarText(FileNameOf(path_))),
      finish_(std::move(finish)),
      stop_(std::make_unique<Stop>()) {}

CalendarRead::~CalendarRead() = default;

void CalendarRead::Run() {
  try {
    calendar_.emplace(ReadIcsCalendar(path_, year_, year_, StopSignal(stop_->Requested)));
  } catch (...) {
    error_ = std::current_exception();
  }
}

void CalendarRead::Cancel() { stop_->Requested = true; }

void CalendarRead::Apply() {
  const bool cancelled = stop_->Requested;
  finish_(cancelled || !calendar_ ? nullptr : &*calendar_, error_, cancelled);
}

}  // namespace tarvin

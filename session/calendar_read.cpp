/*
 * Runs one calendar file read as a session read. Run calls the reader and keeps its result or
 * exception, Cancel raises a flag the reader's StopSignal watches, and Apply then passes the
 * outcome and the cancellation to the finish callback.
 */
#include "session/calendar_read.h"

#include <atomic>
#include <stdexcept>

#include "platform/utf8_path.h"

namespace tarvin {

// The flag the calendar reader's stop signal reads; this is the one place that sets one.
struct CalendarRead::Stop {
  std::atomic<bool> Requested{false};
};

std::string FileNameOf(const std::string& path) { return PathToUtf8(PathFromUtf8(path).filename()); }

std::string ReadingCalendarText(const std::string& name) { return "Чтение календаря «" + name + "»..."; }

// Initialisers run in declaration order, so path_ is moved in before progressText_ is built from
// it.
CalendarRead::CalendarRead(std::string path, int year, CalendarFileReader reader, Finish finish)
    : path_(std::move(path)),
      year_(year),
      reader_(reader),
      progressText_(ReadingCalendarText(FileNameOf(path_))),
      finish_(std::move(finish)),
      stop_(std::make_unique<Stop>()) {}

CalendarRead::~CalendarRead() = default;

void CalendarRead::Run() {
  try {
    if (reader_ == nullptr) throw std::logic_error("календарь «" + FileNameOf(path_) + "» здесь не читается");
    // The year is passed as both first and last, so only that year is read.
    calendar_.emplace(reader_(path_, year_, year_, StopSignal(stop_->Requested)));
  } catch (...) {
    error_ = std::current_exception();
  }
}

void CalendarRead::Cancel() { stop_->Requested = true; }

void CalendarRead::Apply() {
  // A cancel wins even over a finished read, whose calendar is then withheld.
  const bool cancelled = stop_->Requested;
  finish_(cancelled || !calendar_ ? nullptr : &*calendar_, error_, cancelled);
}

}  // namespace tarvin

#include "session/calendar_read.h"

#include <stop_token>

#include "platform/utf8_path.h"

namespace tarvin {

// The calendar reader takes a stop token; this is the one place that makes one.
struct CalendarRead::Stop {
  std::stop_source Source;
};

std::string FileNameOf(const std::string& path) { return PathToUtf8(PathFromUtf8(path).filename()); }

CalendarRead::CalendarRead(std::string path, int year, Finish finish)
    : path_(std::move(path)),
      year_(year),
      progressText_("Чтение календаря «" + FileNameOf(path_) + "»..."),
      finish_(std::move(finish)),
      stop_(std::make_unique<Stop>()) {}

CalendarRead::~CalendarRead() = default;

void CalendarRead::Run() {
  try {
    calendar_.emplace(ReadIcsCalendar(path_, year_, year_, stop_->Source.get_token()));
  } catch (...) {
    error_ = std::current_exception();
  }
}

void CalendarRead::Cancel() { stop_->Source.request_stop(); }

void CalendarRead::Apply() {
  const bool cancelled = stop_->Source.stop_requested();
  finish_(cancelled || !calendar_ ? nullptr : &*calendar_, error_, cancelled);
}

}  // namespace tarvin

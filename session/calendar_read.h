// Reading an iCalendar file for a command, a read the front end runs off its user-interface
// thread as it runs any other (session/session_read.h).
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "dates/ics_calendar.h"
#include "session/session_read.h"

namespace tarvin {

class CalendarRead final : public SessionRead {
 public:
  // What Apply hands over: the file's dates for the year (null when it could not be read or the
  // read was cancelled), what the read threw, and whether it was cancelled.
  using Finish = std::function<void(const IcsCalendar* calendar, std::exception_ptr error, bool cancelled)>;

  // Reads the dates of `year` from the file at `path` (UTF-8).
  CalendarRead(std::string path, int year, Finish finish);
  ~CalendarRead() override;
  CalendarRead(const CalendarRead&) = delete;
  CalendarRead& operator=(const CalendarRead&) = delete;

  // "Чтение календаря «дни.ics»...".
  const std::string& ProgressText() const override { return progressText_; }
  void Run() override;
  void Cancel() override;
  void Apply() override;

 private:
  struct Stop;

  std::string path_;
  int year_;
  std::string progressText_;
  Finish finish_;
  std::unique_ptr<Stop> stop_;
  std::optional<IcsCalendar> calendar_;
  std::exception_ptr error_;
};

// The name of a file as a message shows it: "дни.ics" of "/home/анна/дни.ics".
std::string FileNameOf(const std::string& path);

// What a front end says while a calendar file of that name is read: "Чтение календаря «дни.ics»...".
std::string ReadingCalendarText(const std::string& name);

}  // namespace tarvin

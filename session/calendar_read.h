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

// How a front end reads a calendar file at a path (UTF-8) for the years firstYear..lastYear:
// dates/ics_calendar.h's ReadIcsCalendar on the desktop. Handed in, so that a front end that
// reads calendar files by its own means (the page, in its worker) does not carry the reader.
using CalendarFileReader = IcsCalendar (*)(const std::string& path, int firstYear, int lastYear, StopSignal stop);

class CalendarRead final : public SessionRead {
 public:
  // What Apply hands over: the file's dates for the year (null when it could not be read or the
  // read was cancelled), what the read threw, and whether it was cancelled.
  using Finish = std::function<void(const IcsCalendar* calendar, std::exception_ptr error, bool cancelled)>;

  // Reads the dates of `year` from the file at `path` (UTF-8) with `reader`; without one the
  // read fails saying so.
  CalendarRead(std::string path, int year, CalendarFileReader reader, Finish finish);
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
  CalendarFileReader reader_;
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

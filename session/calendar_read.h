// Reading an iCalendar file for a command, split so that a front end can run the slow part off
// its user-interface thread: Run reads (on any thread, touching nothing of the session), Cancel
// asks it to stop (from any thread), and Apply hands what was read to the command that asked for
// it, on the user-interface thread, once Run has returned.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "dates/ics_calendar.h"

namespace tarvin {

class CalendarRead {
 public:
  // What Apply hands over: the file's dates for the year (null when it could not be read or the
  // read was cancelled), what the read threw, and whether it was cancelled.
  using Finish = std::function<void(const IcsCalendar* calendar, std::exception_ptr error, bool cancelled)>;

  // Reads the dates of `year` from the file at `path` (UTF-8).
  CalendarRead(std::string path, int year, Finish finish);
  ~CalendarRead();
  CalendarRead(const CalendarRead&) = delete;
  CalendarRead& operator=(const CalendarRead&) = delete;

  // "Чтение календаря «дни.ics»...", for the front end's progress notice.
  const std::string& ProgressText() const { return progressText_; }

  void Run();
  void Cancel();
  // Once, on the user-interface thread, after Run has returned (also after a cancel).
  void Apply();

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

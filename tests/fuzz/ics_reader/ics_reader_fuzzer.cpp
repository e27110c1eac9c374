// Fuzz target for the iCalendar reader. The bytes are written to a file and read for 2024-2026
// with the default guards, which are counts; the read must end in a calendar or an IcsError
// with the reader's own message within seconds, and the calendar must hold only real days of
// its range, ascending, with warnings that add up.
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "dates/ics_calendar.h"
#include "model/calendar_date.h"
#include "support/fuzz_scratch_file.h"

namespace tarvin {
namespace {

constexpr int FirstYear = 2024;
constexpr int LastYear = 2026;
// The counts keep any input within a few seconds of an optimised build; the sanitizers are slower.
constexpr auto Allowed = std::chrono::seconds(30);

[[noreturn]] void Fail(const std::string& what) {
  std::fwrite(what.data(), 1, what.size(), stderr);
  std::fputc('\n', stderr);
  std::abort();
}

// A clock west of UTC with daylight time, so zone conversions cross days.
bool UseNewYorkClock() {
  ::setenv("TZ", "America/New_York", 1);
  ::tzset();
  return true;
}

void CheckCalendar(const IcsCalendar& calendar, const IcsLimits& limits) {
  for (int year = FirstYear - 1; year <= LastYear + 1; ++year) {
    for (int month = 1; month <= 12; ++month) {
      const std::vector<int> days = calendar.DaysIn(year, month);
      if ((year < FirstYear || year > LastYear) && !days.empty()) Fail("days outside the range read");
      int previous = 0;
      for (const int day : days) {
        if (day <= previous || day > DaysInMonth(year, month)) Fail("a day that is not in its month, or out of order");
        previous = day;
      }
    }
  }
  if (static_cast<int>(calendar.Warnings().size()) > limits.KeptWarnings) Fail("more warnings kept than asked");
  if (static_cast<int>(calendar.Warnings().size()) > calendar.WarningCount()) Fail("warnings kept but not counted");
  if (calendar.SkippedCount() < 0) Fail("a negative count of skipped events");
  if (calendar.WarningSummary().empty() != (calendar.WarningCount() == 0))
    Fail("a summary that does not match the count");
}

}  // namespace
}  // namespace tarvin

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvin;
  static const bool clockSet = UseNewYorkClock();
  static const testing::FuzzScratchFile scratch(u8"календарь.ics");
  (void)clockSet;
  const IcsLimits limits;
  const std::string path = scratch.Write(std::string_view(reinterpret_cast<const char*>(data), size));
  const auto start = std::chrono::steady_clock::now();
  try {
    CheckCalendar(ReadIcsCalendar(path, FirstYear, LastYear, {}, limits), limits);
  } catch (const IcsError& error) {
    if (!std::string_view(error.what()).starts_with("Не удалось прочитать календарь «" + path + "»: ")) {
      Fail(std::string("an error without the reader's message: ") + error.what());
    }
  }
  if (std::chrono::steady_clock::now() - start > Allowed) Fail("the read ran far past what its guards allow");
  return 0;
}

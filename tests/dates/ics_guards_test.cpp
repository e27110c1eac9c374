// Every guard of the iCalendar reader with a file made to trip it: the file is refused with its
// message or the event skipped or cut with its warning, in seconds, and the large and hostile
// files are generated here.
#include <gtest/gtest.h>
#include <libical/ical.h>
#include <sys/resource.h>

#include <chrono>
#include <thread>

#include "dates/ics_calendar.h"
#include "ics_test_support.h"
#include "support/thrown.h"

namespace tarvin {
namespace {

using testing::IcsCalendarText;
using testing::IcsLines;
using testing::ReadIcsText;
using testing::ThrownMessage;
using Days = std::vector<int>;
using Clock = std::chrono::steady_clock;
using namespace std::string_literals;

constexpr auto Seconds = [](double value) { return std::chrono::duration<double>(value); };

// Why a file of this text is refused; its bytes handed over in memory, as the page hands them,
// are refused for the same reason under the name given.
std::string Refusal(const std::string& text) {
  const testing::ScratchFolder folder;
  const std::string path = folder.Write("плохой.ics", text);
  const std::string message = ThrownMessage<IcsError>([&] { ReadIcsCalendar(path, 2026, 2026); });
  EXPECT_TRUE(message.starts_with("Не удалось прочитать календарь «" + path + "»: ")) << message;
  const std::string reason = message.substr(message.find("»: ") + std::string("»: ").size());
  EXPECT_EQ(ThrownMessage<IcsError>([&] { ReadIcsCalendarBytes("дни.ics", text, 2026, 2026); }),
            "Не удалось прочитать календарь «дни.ics»: " + reason);
  return reason;
}

std::string Repeat(const std::string& piece, std::size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

std::string Events(const std::string& properties, int count) {
  return "BEGIN:VCALENDAR\r\n" +
         Repeat("BEGIN:VEVENT\r\n" + properties + "END:VEVENT\r\n", static_cast<std::size_t>(count)) +
         "END:VCALENDAR\r\n";
}

long PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

bool UnderSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#endif
#endif
  return false;
}

struct RefusedFile {
  const char* Name;
  std::string Text;
  const char* Reason;
};

TEST(IcsGuards, FilesThatCannotBeReadAreRefusedWhole) {
  const std::string nested = "BEGIN:VCALENDAR\r\n" + Repeat("BEGIN:X\r\n", 300000);
  std::string binary;
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>(1 + (i * 151) % 255);
  const std::vector<RefusedFile> files = {
      {"NulByte", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nSUMMARY:a\0b\r\n"s,
       "строка 3: нулевой байт — это не текстовый файл"},
      // What places an event in time must be UTF-8; a name or a description need not be.
      {"NotUtf8", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:\xC0\xAF\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
       "строка 3 не в кодировке UTF-8"},
      {"NotUtf8AfterUnfolding", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:\xD0\r\n A\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
       "строка 3 не в кодировке UTF-8"},
      {"Latin1", "BEGIN:VCALENDAR\r\nBEGIN:VTIMEZONE\r\nTZID:Caf\xE9\r\nEND:VTIMEZONE\r\nEND:VCALENDAR\r\n",
       "строка 3 не в кодировке UTF-8"},
      {"NotUtf8AfterTheCalendar", "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\nCaf\xE9\r\n", "строка 3 не в кодировке UTF-8"},
      {"TextBetweenCalendars", "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\nлишнее\r\nBEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n",
       "строка 3: текст вне BEGIN:VCALENDAR … END:VCALENDAR"},
      {"Binary", binary, "строка 1 не в кодировке UTF-8"},
      {"DeepNesting", nested, "строка 17: вложенность BEGIN глубже 16"},
      {"Truncated", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:20260310\r\n",
       "файл обрывается: нет END:VEVENT для BEGIN:VEVENT (строка 2)"},
      {"EndOfAnother", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nEND:VTODO\r\nEND:VCALENDAR\r\n",
       "строка 3: END:VTODO, а открыт BEGIN:VEVENT (строка 2)"},
      {"EndWithoutBegin", "END:VCALENDAR\r\n", "строка 1: END:VCALENDAR без BEGIN:VCALENDAR"},
      {"EventOutsideCalendar", "BEGIN:VEVENT\r\nEND:VEVENT\r\n", "строка 1: BEGIN:VEVENT вне VCALENDAR"},
      {"TextOutside", "Дорогой дневник\r\n", "строка 1: текст вне BEGIN:VCALENDAR … END:VCALENDAR"},
      {"Empty", "", "в файле нет BEGIN:VCALENDAR — это не календарь iCalendar"},
  };
  for (const RefusedFile& file : files) {
    SCOPED_TRACE(file.Name);
    const auto start = Clock::now();
    EXPECT_EQ(Refusal(file.Text), std::string(file.Reason) + ".");
    EXPECT_LT(Clock::now() - start, Seconds(2));
  }
}

TEST(IcsGuards, AFileOverTenMebibytesIsRefusedUnread) {
  const std::string text = IcsCalendarText({"X-FILLER:" + std::string(10 * 1024 * 1024, 'a')});
  EXPECT_EQ(Refusal(text), "файл больше 10 МиБ.");
}

TEST(IcsGuards, MissingFilesAndFoldersAreNamed) {
  const testing::ScratchFolder folder;
  const std::string missing = (folder.Path() / "нет.ics").string();
  EXPECT_EQ(ThrownMessage<IcsError>([&] { ReadIcsCalendar(missing, 2026, 2026); }),
            "Не удалось прочитать календарь «" + missing + "»: файл не найден.");
  EXPECT_EQ(ThrownMessage<IcsError>([&] { ReadIcsCalendar(folder.Path().string(), 2026, 2026); }),
            "Не удалось прочитать календарь «" + folder.Path().string() + "»: это папка, а не файл.");
}

TEST(IcsGuards, AHugeUnfoldedLineIsReadInAMoment) {
  // Ten million bytes folded into one DESCRIPTION (never handed to libical) and one RRULE line
  // longer than libical should be given, which cuts only its event.
  const std::string folded = "DESCRIPTION:" + Repeat("0123456789abcdefghijklmnopqrstuvwxyz\r\n ", 250000) + "end";
  const std::string text = IcsCalendarText(
      {"BEGIN:VEVENT", folded, "DTSTART;VALUE=DATE:20260310", "END:VEVENT", "BEGIN:VEVENT", "SUMMARY:Длинное правило",
       "DTSTART;VALUE=DATE:20260311", "RRULE:FREQ=YEARLY;BYMONTHDAY=" + Repeat("1,", 100000) + "1", "END:VEVENT"});
  const auto start = Clock::now();
  const IcsCalendar calendar = ReadIcsText(text, 2026, 2026);
  // A tenth of a second here (half a second under the sanitizers); a cost growing with the square
  // of the line would take hours.
  EXPECT_LT(Clock::now() - start, Seconds(10));
  EXPECT_EQ(calendar.DaysIn(2026, 3), Days{10});
  EXPECT_EQ(calendar.SkippedCount(), 1);
  EXPECT_EQ(calendar.Warnings().at(0),
            "Событие «Длинное правило» (строка 250008) пропущено: строка 250011 (RRULE) длиннее 8192 байт");
}

TEST(IcsGuards, EventsLibicalCannotReadAreSkippedWithTheirLineAndABadRuleAlone) {
  const std::string text = IcsCalendarText(
      {"BEGIN:VEVENT", "UID:garbage-rule@x", "DTSTART;VALUE=DATE:20260310", "RRULE:FREQ=SOMETIMES;BYDAY=XX",
       "END:VEVENT", "BEGIN:VEVENT", "SUMMARY:Без начала", "RRULE:FREQ=YEARLY", "END:VEVENT", "BEGIN:VEVENT",
       "DTSTART:tomorrow", "END:VEVENT", "BEGIN:VEVENT", "DTSTART;VALUE=DATE:20260313", "END:VEVENT"});
  const IcsCalendar calendar = ReadIcsText(text, 2026, 2026);
  EXPECT_EQ(calendar.DaysIn(2026, 3), (Days{10, 13}));
  EXPECT_EQ(calendar.SkippedCount(), 3);
  EXPECT_EQ(calendar.Warnings(),
            (std::vector<std::string>{
                "Событие UID garbage-rule@x (строка 4): строка 7 (RRULE) пропущена: не удалось разобрать",
                "Событие «Без начала» (строка 9) пропущено: нет DTSTART",
                "Событие (строка 13) пропущено: не удалось разобрать DTSTART (строка 14)"}));
}

TEST(IcsGuards, AStaleOrFatalLibicalErrorChangesNothing) {
  icalerror_set_errno(ICAL_MALFORMEDDATA_ERROR);
  icalerror_set_errors_are_fatal(1);
  const IcsCalendar calendar =
      ReadIcsText(IcsCalendarText({"BEGIN:VEVENT", "DTSTART;VALUE=DATE:19500315", "RRULE:FREQ=YEARLY", "END:VEVENT",
                                   "BEGIN:VEVENT", "DTSTART:garbage", "END:VEVENT"}),
                  2026, 2026);
  EXPECT_EQ(calendar.DaysIn(2026, 3), Days{15});
  EXPECT_EQ(calendar.SkippedCount(), 1);
}

TEST(IcsGuards, RulesThatNeverOccurCostNoSearch) {
  // libical searches centuries for each of these in one call (a second or more each).
  const std::vector<std::string> rules = {"FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=31",
                                          "FREQ=MONTHLY;BYMONTH=2;BYMONTHDAY=30",
                                          "FREQ=DAILY;BYMONTH=4;BYMONTHDAY=31",
                                          "FREQ=MONTHLY;BYDAY=5MO;BYMONTHDAY=1",
                                          "FREQ=MONTHLY;BYSETPOS=32",
                                          "FREQ=MINUTELY;BYMONTH=2;BYMONTHDAY=31",
                                          "FREQ=YEARLY;BYDAY=20MO;BYMONTHDAY=1"};
  std::string events;
  for (int i = 0; i < 1000; ++i) {
    events += "BEGIN:VEVENT\r\nDTSTART:19500101T100000\r\nRRULE:" + rules[static_cast<std::size_t>(i) % rules.size()] +
              "\r\nEND:VEVENT\r\n";
  }
  const auto start = Clock::now();
  const IcsCalendar calendar = ReadIcsText("BEGIN:VCALENDAR\r\n" + events + "END:VCALENDAR\r\n", 2026, 2026);
  EXPECT_LT(Clock::now() - start, Seconds(10));
  EXPECT_EQ(calendar.SkippedCount(), 1000);
  EXPECT_EQ(
      calendar.Warnings().at(0),
      "Событие (строка 2): правило повторения «FREQ=YEARLY;BYMONTHDAY=31;BYMONTH=2» не даёт ни одной даты — учтена "
      "только DTSTART");
  for (int month = 1; month <= 12; ++month) EXPECT_EQ(calendar.DaysIn(2026, month), Days{});
}

TEST(IcsGuards, ARuleIsCutAtItsShareOfOccurrences) {
  const IcsCalendar calendar =
      ReadIcsText(IcsCalendarText({"BEGIN:VEVENT", "SUMMARY:Каждую секунду", "DTSTART:20260101T000000",
                                   "RRULE:FREQ=SECONDLY;COUNT=100000000", "END:VEVENT"}),
                  2026, 2026);
  EXPECT_EQ(calendar.DaysIn(2026, 1), Days{1});
  EXPECT_EQ(calendar.SkippedCount(), 1);
  EXPECT_EQ(calendar.Warnings().at(0),
            "Событие «Каждую секунду» (строка 4): правило повторения «FREQ=SECONDLY;COUNT=100000000» дало больше 20000 "
            "повторений — учтены первые");
}

TEST(IcsGuards, TheFileIsCutAtItsShareOfOccurrences) {
  IcsLimits limits;
  limits.MaxIterationsPerFile = 50000;
  const IcsCalendar calendar =
      ReadIcsText(Events("DTSTART;VALUE=DATE:20260101\r\nRRULE:FREQ=DAILY;COUNT=400\r\n", 200), 2026, 2026, limits);
  EXPECT_EQ(calendar.DaysIn(2026, 12).size(), 31u);
  // Each event takes 366 steps of its rule: the 365 days of 2026 and the step past the year.
  EXPECT_EQ(calendar.SkippedCount(), 200 - 50000 / 366);
  EXPECT_EQ(calendar.Warnings().at(0),
            "Событие (строка " + std::to_string(2 + 4 * (50000 / 366)) +
                "): в файле больше 50000 повторений — повторения этого события учтены не все");
}

TEST(IcsGuards, ThreeThousandDailySeriesAreCutByACountNotByTheClock) {
  // Once cut wherever a three-second clock ran out: events 2024, 1807, 1791, 1545 in runs on a
  // busy machine. Each series now takes 370 steps of its rule (the year, two days each side and
  // the step past them), so the file's million runs out in the same event on any machine.
  const std::string text = Events("SUMMARY:Каждый день\r\nDTSTART:20200101T090000Z\r\nRRULE:FREQ=DAILY\r\n", 3000);
  const IcsCalendar calendar = ReadIcsText(text, 2026, 2026);
  const int whole = 1000000 / 370;
  EXPECT_EQ(calendar.SkippedCount(), 3000 - whole);
  EXPECT_EQ(calendar.Warnings().at(0),
            "Событие «Каждый день» (строка " + std::to_string(2 + 5 * whole) +
                "): в файле больше 1000000 повторений — повторения этого события учтены не все");
  EXPECT_EQ(calendar.DaysIn(2026, 12).size(), 31u);
}

TEST(IcsGuards, AHostileFileEndsInSecondsAndReadsTheSameEveryTime) {
  // 5,000 series by the minute, each looked at day by day: a day weighs four steps, and each
  // series takes the 367 days from its start on 1 January 2026 to two days past the year.
  const std::string text =
      Events("SUMMARY:Поминутно\r\nDTSTART:20260101T000000Z\r\nRRULE:FREQ=MINUTELY;INTERVAL=7\r\n", 5000);
  const auto start = Clock::now();
  const IcsCalendar calendar = ReadIcsText(text, 2026, 2026);
  // A few seconds here, several times that on a busy machine; without the count's bound the
  // file would take hours.
  EXPECT_LT(Clock::now() - start, Seconds(UnderSanitizer() ? 240 : 60));
  const int whole = 1000000 / (367 * 4);
  EXPECT_EQ(calendar.SkippedCount(), 5000 - whole);
  EXPECT_EQ(calendar.Warnings().at(0),
            "Событие «Поминутно» (строка " + std::to_string(2 + 5 * whole) +
                "): в файле больше 1000000 повторений — повторения этого события учтены не все");
  const IcsCalendar again = ReadIcsText(text, 2026, 2026);
  EXPECT_EQ(again.Warnings(), calendar.Warnings());
  EXPECT_EQ(again.WarningCount(), calendar.WarningCount());
  for (int month = 1; month <= 12; ++month) EXPECT_EQ(again.DaysIn(2026, month), calendar.DaysIn(2026, month)) << month;
}

TEST(IcsGuards, HostileTimeZonesAreNotExpanded) {
  const std::vector<std::string> minutely = {"BEGIN:VTIMEZONE",         "TZID:Fast",          "BEGIN:STANDARD",
                                             "DTSTART:20200101T000000", "TZOFFSETFROM:+0300", "TZOFFSETTO:+0200",
                                             "RRULE:FREQ=MINUTELY",     "END:STANDARD",       "END:VTIMEZONE"};
  std::vector<std::string> centuries = {"BEGIN:VTIMEZONE", "TZID:Europe/Berlin"};
  for (int i = 0; i < 200; ++i) {
    const std::vector<std::string> observance = {i % 2 ? "BEGIN:STANDARD" : "BEGIN:DAYLIGHT",
                                                 "DTSTART:16000101T000000",
                                                 "TZOFFSETFROM:+0100",
                                                 "TZOFFSETTO:+0200",
                                                 "RRULE:FREQ=YEARLY;BYMONTH=1,3,5,7,9,11;BYMONTHDAY=1,9,17,25",
                                                 i % 2 ? "END:STANDARD" : "END:DAYLIGHT"};
    centuries.insert(centuries.end(), observance.begin(), observance.end());
  }
  centuries.push_back("END:VTIMEZONE");
  std::vector<std::string> lines = minutely;
  lines.insert(lines.end(), centuries.begin(), centuries.end());
  for (const char* event : {"BEGIN:VEVENT", "DTSTART;TZID=Fast:20260310T233000", "END:VEVENT", "BEGIN:VEVENT",
                            "DTSTART;TZID=Europe/Berlin:20260312T233000", "END:VEVENT"}) {
    lines.push_back(event);
  }
  const testing::ScopedTimeZone clock("UTC");
  const auto start = Clock::now();
  const IcsCalendar calendar = ReadIcsText(IcsCalendarText(lines), 2026, 2026);
  EXPECT_LT(Clock::now() - start, Seconds(2));
  // Fast falls back to local time; Berlin to the system's Berlin (+1 in March): 22:30 UTC.
  EXPECT_EQ(calendar.DaysIn(2026, 3), (Days{10, 12}));
  EXPECT_EQ(calendar.SkippedCount(), 0);
  EXPECT_EQ(
      calendar.Warnings(),
      (std::vector<std::string>{
          "Событие (строка " + std::to_string(lines.size() - 2) +
              "): часовой пояс «Fast» из файла (строка 4) не прочитан: правило смены времени не ежегодное — время "
              "прочитано как местное",
          "Событие (строка " + std::to_string(lines.size() + 1) +
              "): часовой пояс «Europe/Berlin» из файла (строка 13) не прочитан: больше 20000 смен времени — взят "
              "системный пояс с этим именем"}));
}

// The file under the size limit with the most events; each marks 2 January 2026.
std::string FullFileOf(const std::string& event) {
  return Events(event, static_cast<int>((10 * 1024 * 1024 - 64) / (event.size() + 26)));
}

bool Optimized() {
#ifdef NDEBUG
  return !UnderSanitizer();
#else
  return false;
#endif
}

TEST(IcsGuards, ATenMebibyteFileOfSingleEventsIsReadWhole) {
  const testing::ScratchFolder folder;
  const std::string path = folder.Write("много.ics", FullFileOf("DTSTART;VALUE=DATE:20260102\r\n"));
  const auto start = Clock::now();
  const IcsCalendar calendar = ReadIcsCalendar(path, 2026, 2026);
  if (Optimized()) {
    // A second or two here; the bound only catches a read that grows worse than linearly, which
    // on this file takes hours, and leaves room for a slow, busy machine.
    EXPECT_LT(Clock::now() - start, Seconds(60));
    EXPECT_LT(PeakMegabytes(), 300);
  }
  EXPECT_EQ(calendar.DaysIn(2026, 1), Days{2});
  EXPECT_EQ(calendar.WarningCount(), 0) << calendar.WarningSummary();
}

TEST(IcsGuards, ATenMebibyteFileOfSeriesIsReadWholeWithinTimeAndMemory) {
  // Some 70,000 yearly series in a zone of the system with an exception each: each takes two
  // steps of its rule, far below the file's share, so the whole file counts.
  const testing::ScratchFolder folder;
  const std::string path = folder.Write(
      "много.ics", FullFileOf("DTSTART;TZID=Europe/Berlin:20200102T100000\r\nRRULE:FREQ=YEARLY\r\nEXDATE;TZID=Europe/"
                              "Berlin:20250102T100000\r\n"));
  const auto start = Clock::now();
  const IcsCalendar calendar = ReadIcsCalendar(path, 2026, 2026);
  if (Optimized()) {
    // A few seconds on an idle machine, several times that on a busy one; the bound only catches
    // a read that grows worse than linearly, which on this file takes hours.
    EXPECT_LT(Clock::now() - start, Seconds(90));
    EXPECT_LT(PeakMegabytes(), 300);
  }
  EXPECT_EQ(calendar.DaysIn(2026, 1), Days{2});
  EXPECT_EQ(calendar.WarningCount(), 0) << calendar.WarningSummary();
}

TEST(IcsGuards, AStopRequestCancelsTheImport) {
  const testing::ScratchFolder folder;
  const std::string path =
      folder.Write("долгий.ics", Events("DTSTART:20260101T000000Z\r\nRRULE:FREQ=MINUTELY;INTERVAL=7\r\n", 5000));
  std::stop_source early;
  early.request_stop();
  EXPECT_EQ(ThrownMessage<IcsCancelled>([&] { ReadIcsCalendar(path, 2026, 2026, early.get_token()); }),
            "Чтение календаря «" + path + "» отменено.");

  std::stop_source later;
  std::jthread canceller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    later.request_stop();
  });
  const auto start = Clock::now();
  EXPECT_THROW(ReadIcsCalendar(path, 2026, 2026, later.get_token()), IcsCancelled);
  EXPECT_LT(Clock::now() - start, Seconds(2));
}

}  // namespace
}  // namespace tarvin

// Russia's days off in every month of 2019–2030, against the weekdays off of each year written
// out by hand: 2019–2026 from the Government's decrees (the production calendars as published),
// 2027–2030 from the Labour Code's transfer rule worked out on a wall calendar.
#include "dates/russian_holidays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tarvin {
namespace {

struct YearOff {
  int Year;
  // Every weekday off, "MM-DD".
  std::vector<std::string> Weekdays;
};

const std::vector<YearOff> DaysOff = {
    {2019,
     {"01-01", "01-02", "01-03", "01-04", "01-07", "01-08", "03-08", "05-01", "05-02", "05-03", "05-09", "05-10",
      "06-12", "11-04"}},
    {2020,
     {"01-01", "01-02", "01-03", "01-06", "01-07", "01-08", "02-24", "03-09", "05-01", "05-04", "05-05", "05-11",
      "06-12", "11-04"}},
    {2021,
     {"01-01", "01-04", "01-05", "01-06", "01-07", "01-08", "02-22", "02-23", "03-08", "05-03", "05-10", "06-14",
      "11-04", "11-05", "12-31"}},
    {2022,
     {"01-03", "01-04", "01-05", "01-06", "01-07", "02-23", "03-07", "03-08", "05-02", "05-03", "05-09", "05-10",
      "06-13", "11-04"}},
    {2023,
     {"01-02", "01-03", "01-04", "01-05", "01-06", "02-23", "02-24", "03-08", "05-01", "05-08", "05-09", "06-12",
      "11-06"}},
    {2024,
     {"01-01", "01-02", "01-03", "01-04", "01-05", "01-08", "02-23", "03-08", "04-29", "04-30", "05-01", "05-09",
      "05-10", "06-12", "11-04", "12-30", "12-31"}},
    // The decree put 23 February (a Sunday) on 8 May and 8 March (a Saturday) on 13 June.
    {2025,
     {"01-01", "01-02", "01-03", "01-06", "01-07", "01-08", "05-01", "05-02", "05-08", "05-09", "06-12", "06-13",
      "11-03", "11-04", "12-31"}},
    {2026,
     {"01-01", "01-02", "01-05", "01-06", "01-07", "01-08", "01-09", "02-23", "03-09", "05-01", "05-11", "06-12",
      "11-04", "12-31"}},
    // 1 May and 12 June fall on Saturdays, 9 May on a Sunday.
    {2027,
     {"01-01", "01-04", "01-05", "01-06", "01-07", "01-08", "02-23", "03-08", "05-03", "05-10", "06-14", "11-04"}},
    // 4 November is a Saturday.
    {2028, {"01-03", "01-04", "01-05", "01-06", "01-07", "02-23", "03-08", "05-01", "05-09", "06-12", "11-06"}},
    // 4 November is a Sunday.
    {2029,
     {"01-01", "01-02", "01-03", "01-04", "01-05", "01-08", "02-23", "03-08", "05-01", "05-09", "06-12", "11-05"}},
    // 23 February is a Saturday.
    {2030,
     {"01-01", "01-02", "01-03", "01-04", "01-07", "01-08", "02-25", "03-08", "05-01", "05-09", "06-12", "11-04"}},
};

// The holidays themselves, whatever the day of the week, by month.
const std::vector<int> Holidays[12] = {
    {1, 2, 3, 4, 5, 6, 7, 8}, {23}, {8}, {}, {1, 9}, {12}, {}, {}, {}, {}, {4}, {},
};

std::vector<int> Expected(const YearOff& year, int month) {
  std::vector<int> days = Holidays[month - 1];
  for (const std::string& date : year.Weekdays) {
    if (std::stoi(date.substr(0, 2)) == month) days.push_back(std::stoi(date.substr(3, 2)));
  }
  std::ranges::sort(days);
  days.erase(std::unique(days.begin(), days.end()), days.end());
  return days;
}

TEST(RussianHolidays, EveryMonthOf2019To2030) {
  const RussianHolidays holidays;
  for (const YearOff& year : DaysOff) {
    for (int month = 1; month <= 12; ++month) {
      SCOPED_TRACE(::testing::Message() << year.Year << "-" << month);
      EXPECT_EQ(holidays.DaysIn(year.Year, month), Expected(year, month));
    }
  }
}

TEST(RussianHolidays, YearsWithoutTheirDecreeAreNamed) {
  for (int year = 2019; year <= 2026; ++year) {
    EXPECT_TRUE(KnowsRussianDecreeOf(year)) << year;
    EXPECT_EQ(RussianDaysOffNote(year), "") << year;
  }
  EXPECT_EQ(FirstRussianDecreeYear(), 2019);
  EXPECT_EQ(LastRussianDecreeYear(), 2026);
  // A year after the table waits for its decree; a year before it had one, which the program
  // does not carry: it must not be called unknown yet.
  struct Row {
    int Year;
    const char* Note;
  };
  const Row rows[] = {
      {2027,
       "переносы выходных на 2027 год ещё не известны программе: отмечены праздники и переносы по "
       "Трудовому кодексу"},
      {9999,
       "переносы выходных на 9999 год ещё не известны программе: отмечены праздники и переносы по "
       "Трудовому кодексу"},
      {2018,
       "постановления о переносах выходных до 2019 года в программу не встроены, и для 2018 года переносы "
       "могут отличаться от настоящих: отмечены праздники и переносы по Трудовому кодексу"},
      {1,
       "постановления о переносах выходных до 2019 года в программу не встроены, и для 1 года переносы "
       "могут отличаться от настоящих: отмечены праздники и переносы по Трудовому кодексу"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Year);
    EXPECT_FALSE(KnowsRussianDecreeOf(row.Year));
    EXPECT_EQ(RussianDaysOffNote(row.Year), row.Note);
    EXPECT_EQ(RussianDaysOffNote(row.Year).find("ещё не известны") != std::string::npos, row.Year > 2026);
  }
}

TEST(RussianHolidays, HolidaysTextNamesTheDaysItMarks) {
  EXPECT_EQ(RussianHolidaysText(), "1–8 января, 23 февраля, 8 марта, 1 и 9 мая, 12 июня, 4 ноября");
}

}  // namespace
}  // namespace tarvin

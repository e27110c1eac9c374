#include "dates/russian_holidays.h"

#include <algorithm>
#include <array>
#include <chrono>

namespace tarvin {
namespace {

struct Holiday {
  int Month;
  int FirstDay;
  int LastDay;
};

// The Labour Code, art. 112 part 1 (unchanged since 2012: https://base.garant.ru/77700051/ea54c1918750348cf1860e01a0121200 ).
constexpr std::array<Holiday, 7> Holidays = {{
    {1, 1, 8},     // New Year holidays and Christmas
    {2, 23, 23},   // Defender of the Fatherland Day
    {3, 8, 8},     // International Women's Day
    {5, 1, 1},     // Spring and Labour Day
    {5, 9, 9},     // Victory Day
    {6, 12, 12},   // Russia Day
    {11, 4, 4},    // Unity Day
}};

// "1 января": the month a day of it is named with.
constexpr std::array<const char*, 12> MonthsGenitive = {"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                                                        "июля",   "августа", "сентября", "октября", "ноября", "декабря"};

struct MonthDay {
  int Month = 0;
  int Day = 0;
};

constexpr std::size_t MaxMovedDays = 8;

// One year of the Government's decree: the weekdays off beyond the holidays themselves, both
// those it moves and the law's automatic ones it keeps ({0, 0} fills the row). A decree may
// place a holiday's day elsewhere than the law would (23 February 2019 and 2025, 8 March 2025).
struct DecreeYear {
  int Year;
  std::array<MonthDay, MaxMovedDays> DaysOff;
};

// Next year's decree is one more row, with its source beside it.
constexpr std::array<DecreeYear, 8> Decrees = {{
    // Decree 01.10.2018 N 1163, https://viselki.net/node/2446 : 23 Feb to 10 May, so 25 Feb worked.
    {2019, {{{5, 2}, {5, 3}, {5, 10}}}},
    // Decree 10.07.2019 N 875, http://sallaty.ru/news/dvojnye-kanikuly-pravitelstvo-rf-utverdilo-kalendar-vyhodnyh-na-2020-god.html
    {2020, {{{2, 24}, {3, 9}, {5, 4}, {5, 5}, {5, 11}}}},
    // Decree 10.10.2020 N 1648, https://tatar-inform.ru/news/society/16-10-2020/posledniy-den-2020-goda-v-rossii-sdelali-nerabochim-5779114
    {2021, {{{2, 22}, {5, 3}, {5, 10}, {6, 14}, {11, 5}, {12, 31}}}},
    // Decree 16.09.2021 N 1564, https://respectrb.ru/print/38046
    {2022, {{{3, 7}, {5, 2}, {5, 3}, {5, 10}, {6, 13}}}},
    // Decree 29.08.2022 N 1505, https://tiheya.ru/node/15
    {2023, {{{2, 24}, {5, 8}, {11, 6}}}},
    // Decree 10.08.2023 N 1314, https://normativ.kontur.ru/document?documentId=454126&moduleId=1
    {2024, {{{4, 29}, {4, 30}, {5, 10}, {12, 30}, {12, 31}}}},
    // Decree 04.10.2024 N 1335, https://teko.cntd.ru/news/read/reglamentirovan-perenos-vyhodnyh-dney-v-2025-godu/novosti-po-okhrane-truda :
    // 23 Feb to 8 May and 8 Mar to 13 Jun, so 24 Feb and 10 Mar worked.
    {2025, {{{5, 2}, {5, 8}, {6, 13}, {11, 3}, {12, 31}}}},
    // Decree 24.09.2025 N 1466, https://www.klerk.ru/buh/news/662799/
    {2026, {{{1, 9}, {3, 9}, {5, 11}, {12, 31}}}},
}};

using std::chrono::sys_days;

sys_days DateOf(int year, int month, int day) {
  return std::chrono::year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                     std::chrono::day{static_cast<unsigned>(day)}};
}

bool IsWeekend(sys_days date) {
  const std::chrono::weekday weekday{date};
  return weekday == std::chrono::Saturday || weekday == std::chrono::Sunday;
}

bool IsHoliday(sys_days date) {
  const std::chrono::year_month_day civil{date};
  const auto month = static_cast<int>(static_cast<unsigned>(civil.month()));
  const auto day = static_cast<int>(static_cast<unsigned>(civil.day()));
  return std::any_of(Holidays.begin(), Holidays.end(), [&](const Holiday& holiday) {
    return holiday.Month == month && day >= holiday.FirstDay && day <= holiday.LastDay;
  });
}

// Art. 112 part 2: a holiday other than 1–8 January on a Saturday or a Sunday gives the next
// working day off, past other holidays and days already moved. January's weekend days are the
// decree's to place.
std::vector<MonthDay> LawsDaysOff(int year) {
  std::vector<sys_days> moved;
  for (const Holiday& holiday : Holidays) {
    if (holiday.Month == 1) continue;
    for (int day = holiday.FirstDay; day <= holiday.LastDay; ++day) {
      const sys_days date = DateOf(year, holiday.Month, day);
      if (!IsWeekend(date)) continue;
      sys_days next = date + std::chrono::days{1};
      while (IsWeekend(next) || IsHoliday(next) || std::find(moved.begin(), moved.end(), next) != moved.end()) {
        next += std::chrono::days{1};
      }
      moved.push_back(next);
    }
  }
  std::vector<MonthDay> days;
  for (const sys_days date : moved) {
    const std::chrono::year_month_day civil{date};
    days.push_back({static_cast<int>(static_cast<unsigned>(civil.month())), static_cast<int>(static_cast<unsigned>(civil.day()))});
  }
  return days;
}

const DecreeYear* FindDecree(int year) {
  return std::find_if(Decrees.begin(), Decrees.end(), [year](const DecreeYear& decree) { return decree.Year == year; });
}

std::vector<MonthDay> MovedDaysOff(int year) {
  const auto decree = FindDecree(year);
  if (decree == Decrees.end()) return LawsDaysOff(year);
  std::vector<MonthDay> days;
  for (const MonthDay& day : decree->DaysOff) {
    if (day.Month != 0) days.push_back(day);
  }
  return days;
}

}  // namespace

std::vector<int> RussianHolidays::DaysIn(int year, int month) const {
  std::vector<int> days;
  for (const Holiday& holiday : Holidays) {
    if (holiday.Month != month) continue;
    for (int day = holiday.FirstDay; day <= holiday.LastDay; ++day) days.push_back(day);
  }
  for (const MonthDay& moved : MovedDaysOff(year)) {
    if (moved.Month == month) days.push_back(moved.Day);
  }
  std::sort(days.begin(), days.end());
  days.erase(std::unique(days.begin(), days.end()), days.end());
  return days;
}

bool KnowsRussianDecreeOf(int year) { return FindDecree(year) != Decrees.end(); }

int FirstRussianDecreeYear() { return Decrees.front().Year; }
int LastRussianDecreeYear() { return Decrees.back().Year; }

std::string RussianDaysOffNote(int year) {
  if (KnowsRussianDecreeOf(year)) return "";
  const std::string marked = ": отмечены праздники и переносы по Трудовому кодексу";
  if (year < FirstRussianDecreeYear()) {
    return "постановления о переносах выходных до " + std::to_string(FirstRussianDecreeYear()) +
           " года в программу не встроены, и для " + std::to_string(year) +
           " года переносы могут отличаться от настоящих" + marked;
  }
  return "переносы выходных на " + std::to_string(year) + " год ещё не известны программе" + marked;
}

std::string RussianHolidaysText() {
  std::string text;
  for (std::size_t i = 0; i < Holidays.size(); ++i) {
    const Holiday& holiday = Holidays[i];
    const bool monthGoesOn = i + 1 < Holidays.size() && Holidays[i + 1].Month == holiday.Month;
    text += std::to_string(holiday.FirstDay);
    if (holiday.LastDay != holiday.FirstDay) text += "–" + std::to_string(holiday.LastDay);
    if (monthGoesOn) {
      text += " и ";
      continue;
    }
    text += " ";
    text += MonthsGenitive[static_cast<std::size_t>(holiday.Month - 1)];
    if (i + 1 < Holidays.size()) text += ", ";
  }
  return text;
}

}  // namespace tarvin

#include "dates/russian_holidays.h"

#include "dates/days_off.h"

namespace tarvin {
namespace {

using enum WeekendHoliday;

// The Labour Code, art. 112 part 1 (unchanged since 2012:
// https://base.garant.ru/77700051/ea54c1918750348cf1860e01a0121200 ). Part 2: a holiday on a Saturday or a Sunday gives
// the next working day off, but for those of January, whose weekend days the Government's decree places.
constexpr std::array<FixedHoliday, 7> Holidays = {{
    {1, 1, 8, Lost},              // New Year holidays and Christmas
    {2, 23, 23, NextWorkingDay},  // Defender of the Fatherland Day
    {3, 8, 8, NextWorkingDay},    // International Women's Day
    {5, 1, 1, NextWorkingDay},    // Spring and Labour Day
    {5, 9, 9, NextWorkingDay},    // Victory Day
    {6, 12, 12, NextWorkingDay},  // Russia Day
    {11, 4, 4, NextWorkingDay},   // Unity Day
}};

// Next year's decree is one more row, with its source beside it.
constexpr std::array<DecreeYear, 8> Decrees = {{
    // Decree 01.10.2018 N 1163, https://viselki.net/node/2446 : 23 Feb to 10 May, so 25 Feb worked.
    {2019, {{{5, 2}, {5, 3}, {5, 10}}}},
    // Decree 10.07.2019 N 875,
    // http://sallaty.ru/news/dvojnye-kanikuly-pravitelstvo-rf-utverdilo-kalendar-vyhodnyh-na-2020-god.html
    {2020, {{{2, 24}, {3, 9}, {5, 4}, {5, 5}, {5, 11}}}},
    // Decree 10.10.2020 N 1648,
    // https://tatar-inform.ru/news/society/16-10-2020/posledniy-den-2020-goda-v-rossii-sdelali-nerabochim-5779114
    {2021, {{{2, 22}, {5, 3}, {5, 10}, {6, 14}, {11, 5}, {12, 31}}}},
    // Decree 16.09.2021 N 1564, https://respectrb.ru/print/38046
    {2022, {{{3, 7}, {5, 2}, {5, 3}, {5, 10}, {6, 13}}}},
    // Decree 29.08.2022 N 1505, https://tiheya.ru/node/15
    {2023, {{{2, 24}, {5, 8}, {11, 6}}}},
    // Decree 10.08.2023 N 1314, https://normativ.kontur.ru/document?documentId=454126&moduleId=1
    {2024, {{{4, 29}, {4, 30}, {5, 10}, {12, 30}, {12, 31}}}},
    // Decree 04.10.2024 N 1335,
    // https://teko.cntd.ru/news/read/reglamentirovan-perenos-vyhodnyh-dney-v-2025-godu/novosti-po-okhrane-truda :
    // 23 Feb to 8 May and 8 Mar to 13 Jun, so 24 Feb and 10 Mar worked.
    {2025, {{{5, 2}, {5, 8}, {6, 13}, {11, 3}, {12, 31}}}},
    // Decree 24.09.2025 N 1466, https://www.klerk.ru/buh/news/662799/
    {2026, {{{1, 9}, {3, 9}, {5, 11}, {12, 31}}}},
}};

constexpr DaysOffTable Russia{Holidays, Decrees};
static_assert(IsWellFormed(Russia));

}  // namespace

std::vector<int> RussianHolidays::DaysIn(int year, int month) const { return DaysOffIn(Russia, year, month); }

bool KnowsRussianDecreeOf(int year) { return CoverageOf(Russia, year) == DecreeCoverage::Known; }

int FirstRussianDecreeYear() { return Russia.Decrees.front().Year; }
int LastRussianDecreeYear() { return Russia.Decrees.back().Year; }

std::string RussianDaysOffNote(int year) {
  const std::string marked = ": отмечены праздники и переносы по Трудовому кодексу";
  switch (CoverageOf(Russia, year)) {
    case DecreeCoverage::Known: return "";
    case DecreeCoverage::BeforeFirst:
      return "постановления о переносах выходных до " + std::to_string(FirstRussianDecreeYear()) +
             " года в программу не встроены, и для " + std::to_string(year) +
             " года переносы могут отличаться от настоящих" + marked;
    case DecreeCoverage::AfterLast: break;
  }
  return "переносы выходных на " + std::to_string(year) + " год ещё не известны программе" + marked;
}

std::string RussianHolidaysText() { return HolidaysText(Russia); }

}  // namespace tarvin

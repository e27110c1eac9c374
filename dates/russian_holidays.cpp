#include "dates/russian_holidays.h"

#include <array>

namespace tarvin {
namespace {

struct Holiday {
  int Month;
  int FirstDay;
  int LastDay;
};

constexpr std::array<Holiday, 7> Holidays = {{
    {1, 1, 8},     // New Year holidays and Christmas
    {2, 23, 23},   // Defender of the Fatherland Day
    {3, 8, 8},     // International Women's Day
    {5, 1, 1},     // Spring and Labour Day
    {5, 9, 9},     // Victory Day
    {6, 12, 12},   // Russia Day
    {11, 4, 4},    // Unity Day
}};

}  // namespace

std::vector<int> RussianHolidays::DaysIn(int /*year*/, int month) const {
  std::vector<int> days;
  for (const Holiday& holiday : Holidays) {
    if (holiday.Month != month) continue;
    for (int day = holiday.FirstDay; day <= holiday.LastDay; ++day) days.push_back(day);
  }
  return days;
}

}  // namespace tarvin

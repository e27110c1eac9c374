#include "dates/russian_holidays.h"

#include <gtest/gtest.h>

namespace tarvin {
namespace {

TEST(RussianHolidays, TheNonWorkingHolidaysOfEveryMonth) {
  const std::vector<int> expected[12] = {
      {1, 2, 3, 4, 5, 6, 7, 8}, {23}, {8}, {}, {1, 9}, {12}, {}, {}, {}, {}, {4}, {},
  };
  const RussianHolidays holidays;
  for (const int year : {1950, 2024, 2027}) {
    for (int month = 1; month <= 12; ++month) {
      SCOPED_TRACE(::testing::Message() << year << "-" << month);
      EXPECT_EQ(holidays.DaysIn(year, month), expected[month - 1]);
    }
  }
}

}  // namespace
}  // namespace tarvin

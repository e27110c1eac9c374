/*
 * Checks the full and short Russian month names for each of the twelve months, and that months 0,
 * 13 and -1 are refused with std::out_of_range.
 */
#include "model/month_names.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tarvin {
namespace {

TEST(MonthNames, RussianFullNamesAndAbbreviations) {
  struct Row {
    int Month;
    const char* Name;
    const char* Abbreviation;
  };
  const Row rows[] = {
      {1, "Январь", "янв"},   {2, "Февраль", "фев"},  {3, "Март", "мар"},    {4, "Апрель", "апр"},
      {5, "Май", "май"},      {6, "Июнь", "июн"},     {7, "Июль", "июл"},    {8, "Август", "авг"},
      {9, "Сентябрь", "сен"}, {10, "Октябрь", "окт"}, {11, "Ноябрь", "ноя"}, {12, "Декабрь", "дек"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Month);
    EXPECT_EQ(MonthName(row.Month), row.Name);
    EXPECT_EQ(MonthAbbreviation(row.Month), row.Abbreviation);
  }
}

TEST(MonthNames, AMonthOutsideTheYearIsRefused) {
  // Both neighbours of the valid range and a negative month, each checked on both functions.
  for (const int month : {0, 13, -1}) {
    EXPECT_THROW(MonthName(month), std::out_of_range) << month;
    EXPECT_THROW(MonthAbbreviation(month), std::out_of_range) << month;
  }
}

}  // namespace
}  // namespace tarvin

/*
 * Looks up a month's full Russian name or its abbreviation by the month's number 1..12; both
 * tables are in calendar order.
 */
#include "model/month_names.h"

#include <array>
#include <stdexcept>

#include "model/calendar_date.h"

namespace tarvin {
namespace {

// The nominative forms a Russian desktop shows standing alone (not "января").
constexpr std::array<std::string_view, MonthsInYear> FullNames = {
    "Январь", "Февраль", "Март", "Апрель", "Май", "Июнь", "Июль", "Август", "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
constexpr std::array<std::string_view, MonthsInYear> Abbreviations = {"янв", "фев", "мар", "апр", "май", "июн",
                                                                      "июл", "авг", "сен", "окт", "ноя", "дек"};

// Throws std::out_of_range for a month outside 1..12, so 13 fails instead of reading past the
// table; month 1 gives index 0.
std::size_t MonthIndex(int month) {
  if (month < 1 || month > MonthsInYear) throw std::out_of_range("month " + std::to_string(month));
  return static_cast<std::size_t>(month - 1);
}

}  // namespace

std::string_view MonthName(int month) { return FullNames[MonthIndex(month)]; }

std::string_view MonthAbbreviation(int month) { return Abbreviations[MonthIndex(month)]; }

}  // namespace tarvin

/*
 * Maps each background setting to its Latin word and back through fixed pair tables, one per enum,
 * shared by three generic helpers. Parsing, printing and listing all read the same rows, so a word
 * added to a table is accepted, written and offered at once.
 */
#include "picture/background_names.h"

#include <array>
#include <utility>

namespace tarvin {
namespace {

template <typename Value, std::size_t Count>
using NameTable = std::array<std::pair<Value, std::string_view>, Count>;

constexpr NameTable<BackgroundFit, 2> FitNames = {{
    {BackgroundFit::Cover, "cover"},
    {BackgroundFit::Contain, "contain"},
}};

constexpr NameTable<CalendarPlace, 10> PlaceNames = {{
    {CalendarPlace::Auto, "auto"},
    {CalendarPlace::TopLeft, "top-left"},
    {CalendarPlace::Top, "top"},
    {CalendarPlace::TopRight, "top-right"},
    {CalendarPlace::Left, "left"},
    {CalendarPlace::Center, "center"},
    {CalendarPlace::Right, "right"},
    {CalendarPlace::BottomLeft, "bottom-left"},
    {CalendarPlace::Bottom, "bottom"},
    {CalendarPlace::BottomRight, "bottom-right"},
}};

// Sized by ColorRoleCount, so a role added to the enum without a row here fails to compile. Row
// order is the order PictureRoleNames lists.
constexpr NameTable<ColorRole, ColorRoleCount> RoleNames = {{
    {ColorRole::DigitColor, "digits"},
    {ColorRole::DayBackColor, "digits-back"},
    {ColorRole::CalendarBackColor, "background"},
    {ColorRole::MonthYearColor, "month"},
    {ColorRole::WeekdayNameColor, "weekdays"},
    {ColorRole::WeekdayBackColor, "weekdays-back"},
    {ColorRole::SundayColor, "weekend"},
    {ColorRole::SundayBackColor, "weekend-back"},
}};

// Linear scan returning the first row's word; a value with no row gives an empty view.
template <typename Value, std::size_t Count>
std::string_view NameIn(const NameTable<Value, Count>& table, Value value) {
  for (const auto& [rowValue, name] : table) {
    if (rowValue == value) return name;
  }
  return {};
}

// Exact, case-sensitive match on the whole word; any other spelling, including an empty string,
// gives nullopt.
template <typename Value, std::size_t Count>
std::optional<Value> FindIn(const NameTable<Value, Count>& table, std::string_view name) {
  for (const auto& [value, rowName] : table) {
    if (rowName == name) return value;
  }
  return std::nullopt;
}

// Copies each word into an owned string, keeping the table's row order.
template <typename Value, std::size_t Count>
std::vector<std::string> NamesIn(const NameTable<Value, Count>& table) {
  std::vector<std::string> names;
  for (const auto& row : table) names.emplace_back(row.second);
  return names;
}

}  // namespace

std::string_view BackgroundFitName(BackgroundFit fit) { return NameIn(FitNames, fit); }
std::optional<BackgroundFit> FindBackgroundFit(std::string_view name) { return FindIn(FitNames, name); }
std::vector<std::string> BackgroundFitNames() { return NamesIn(FitNames); }

std::string_view CalendarPlaceName(CalendarPlace place) { return NameIn(PlaceNames, place); }
std::optional<CalendarPlace> FindCalendarPlace(std::string_view name) { return FindIn(PlaceNames, name); }
std::vector<std::string> CalendarPlaceNames() { return NamesIn(PlaceNames); }

std::string_view PictureRoleName(ColorRole role) { return NameIn(RoleNames, role); }
std::optional<ColorRole> FindPictureRole(std::string_view name) { return FindIn(RoleNames, name); }
std::vector<std::string> PictureRoleNames() { return NamesIn(RoleNames); }

}  // namespace tarvin

// The eight colour roles of the calendar and their start-up colours. A role shows on its swatch;
// setting a role changes no day cell by itself.
#pragma once

#include <array>
#include <cstddef>

#include "model/color.h"

namespace tarvin {

enum class ColorRole {
  DigitColor,
  DayBackColor,
  CalendarBackColor,
  MonthYearColor,
  WeekdayNameColor,
  WeekdayBackColor,
  SundayColor,
  SundayBackColor,
};

inline constexpr std::size_t ColorRoleCount = 8;

inline constexpr std::array<ColorRole, ColorRoleCount> AllColorRoles = {
    ColorRole::DigitColor,       ColorRole::DayBackColor,     ColorRole::CalendarBackColor, ColorRole::MonthYearColor,
    ColorRole::WeekdayNameColor, ColorRole::WeekdayBackColor, ColorRole::SundayColor,       ColorRole::SundayBackColor,
};

constexpr TColor DefaultRoleColor(ColorRole role) {
  switch (role) {
    case ColorRole::DigitColor: return clBlack;
    case ColorRole::DayBackColor: return clWhite;
    case ColorRole::CalendarBackColor: return clBlack;
    case ColorRole::MonthYearColor: return clYellow;
    case ColorRole::WeekdayNameColor: return clBlue;
    case ColorRole::WeekdayBackColor: return clSilver;
    case ColorRole::SundayColor: return clMaroon;
    case ColorRole::SundayBackColor: return clYellow;
  }
  return clBlack;
}

// The caption of a role's button in the window's colour group; messages name the role by it too.
constexpr const char* RoleCaption(ColorRole role) {
  switch (role) {
    case ColorRole::DigitColor: return "цифры";
    case ColorRole::DayBackColor: return "фон цифр";
    case ColorRole::CalendarBackColor: return "задний фон";
    case ColorRole::MonthYearColor: return "месяц";
    case ColorRole::WeekdayNameColor: return "дни недели";
    case ColorRole::WeekdayBackColor: return "фон дн нед";
    case ColorRole::SundayColor: return "вых. дни";
    case ColorRole::SundayBackColor: return "фон вых. дн";
  }
  return "";
}

class ColorScheme {
 public:
  ColorScheme();
  TColor RoleColor(ColorRole role) const { return colors_[Index(role)]; }
  void SetRoleColor(ColorRole role, TColor color) { colors_[Index(role)] = color; }
  // Whether the role shows the picture behind the calendar in place of its colour; with no
  // picture every role shows its colour. Only the calendar's background does at first.
  bool ShowsPicture(ColorRole role) const { return showsPicture_[Index(role)]; }
  void SetShowsPicture(ColorRole role, bool shows) { showsPicture_[Index(role)] = shows; }
  friend bool operator==(const ColorScheme&, const ColorScheme&) = default;

  static constexpr bool ShowsPictureAtFirst(ColorRole role) { return role == ColorRole::CalendarBackColor; }

 private:
  static std::size_t Index(ColorRole role) { return static_cast<std::size_t>(role); }
  std::array<TColor, ColorRoleCount> colors_{};
  std::array<bool, ColorRoleCount> showsPicture_{};
};

}  // namespace tarvin

#include "settings/color_scheme_file.h"

#include <array>
#include <string_view>
#include <vector>

#include "settings/color_text.h"
#include "settings/ini_file.h"
#include "platform/utf8_path.h"

namespace tarvin {
namespace {

inline constexpr std::string_view ColorsSection = "colors";

struct SchemeKey {
  std::string_view Key;
  ColorRole Role;
  // The role's start-up colour, as a file without the key stands for it.
  std::string_view Default;
};

inline constexpr std::array<SchemeKey, ColorRoleCount> SchemeKeys = {{
    {"color1", ColorRole::DigitColor, "clblack"},
    {"color2", ColorRole::DayBackColor, "clwhite"},
    {"color3", ColorRole::CalendarBackColor, "clblack"},
    {"color4", ColorRole::MonthYearColor, "clyellow"},
    {"color5", ColorRole::WeekdayNameColor, "clblue"},
    {"color6", ColorRole::WeekdayBackColor, "clsilver"},
    {"color7", ColorRole::SundayColor, "clmaroon"},
    {"color8", ColorRole::SundayBackColor, "clyellow"},
}};

// The texts of the eight keys, in key order.
class LoadedScheme {
 public:
  explicit LoadedScheme(const IniDocument& file) {
    std::array<IniKeyRead, ColorRoleCount> reads{};
    for (std::size_t i = 0; i < SchemeKeys.size(); ++i) reads[i] = {SchemeKeys[i].Key, SchemeKeys[i].Default};
    texts_ = file.IniReadStrings(ColorsSection, reads);
  }

  // Converted at each use, so an unreadable text fails exactly where it is first needed.
  TColor Color(ColorRole role) const {
    for (std::size_t i = 0; i < SchemeKeys.size(); ++i) {
      if (SchemeKeys[i].Role == role) return TextToColor(texts_[i]);
    }
    return DefaultRoleColor(role);
  }

 private:
  std::vector<std::string> texts_;
};

// A cell colour that differs from its role colour is a date mark and stays; every other one
// takes the loaded colour of its role. Cell by cell, background before text.
void RecolourUnmarkedCells(CalendarModel& model, const LoadedScheme& scheme) {
  for (int n = 1; n <= DayCellCount; ++n) {
    const bool sunday = IsSundayCell(n);
    const ColorRole backRole = sunday ? ColorRole::SundayBackColor : ColorRole::DayBackColor;
    const ColorRole textRole = sunday ? ColorRole::SundayColor : ColorRole::DigitColor;
    DayCell& cell = model.Cell(n);
    if (cell.BackColor == model.RoleColor(backRole)) cell.BackColor = scheme.Color(backRole);
    if (cell.TextColor == model.RoleColor(textRole)) cell.TextColor = scheme.Color(textRole);
  }
}

}  // namespace

std::string ColorSchemeText(const ColorScheme& scheme) {
  IniDocument file;
  for (const SchemeKey& key : SchemeKeys) file.IniWriteString(ColorsSection, key.Key, ColorToText(scheme.RoleColor(key.Role)));
  return file.Bytes();
}

void SaveColorScheme(const CalendarModel& model, const std::string& path) {
  WriteSettingsText(PathFromUtf8(path), ColorSchemeText(model.Scheme()));
}

void LoadColorScheme(CalendarModel& model, const std::string& path) {
  LoadColorSchemeText(model, ReadSettingsText(PathFromUtf8(path)));
}

void LoadColorSchemeText(CalendarModel& model, std::string_view text) {
  const LoadedScheme scheme(IniDocument::Parse(text));
  const CalendarState state = model.State();
  model.DrawCalendar(CalendarDate{state.Year, state.Month, state.Day});
  RecolourUnmarkedCells(model, scheme);
  for (const SchemeKey& key : SchemeKeys) model.SetRoleColor(key.Role, scheme.Color(key.Role));
  model.ColourNameCells();
  model.SetGridBackColor(model.RoleColor(ColorRole::CalendarBackColor));
}

}  // namespace tarvin

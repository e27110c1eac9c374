#include "settings/color_scheme_file.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/role_paint.h"
#include "platform/utf8_path.h"
#include "settings/color_text.h"
#include "settings/ini_file.h"

namespace tarvin {
namespace {

inline constexpr std::string_view ColorsSection = "colors";

struct SchemeKey {
  std::string_view Key;
  ColorRole Role;
};

inline constexpr std::array<SchemeKey, ColorRoleCount> SchemeKeys = {{
    {"color1", ColorRole::DigitColor},
    {"color2", ColorRole::DayBackColor},
    {"color3", ColorRole::CalendarBackColor},
    {"color4", ColorRole::MonthYearColor},
    {"color5", ColorRole::WeekdayNameColor},
    {"color6", ColorRole::WeekdayBackColor},
    {"color7", ColorRole::SundayColor},
    {"color8", ColorRole::SundayBackColor},
}};

// The texts of the eight keys, in key order.
class LoadedScheme {
 public:
  explicit LoadedScheme(const IniDocument& file) {
    // A file without a key stands for its role's start-up colour.
    std::array<std::string, ColorRoleCount> defaults;
    std::array<IniKeyRead, ColorRoleCount> reads{};
    for (std::size_t i = 0; i < SchemeKeys.size(); ++i) {
      defaults[i] = ColorToText(DefaultRoleColor(SchemeKeys[i].Role));
      reads[i] = {SchemeKeys[i].Key, defaults[i]};
    }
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
    const CellMark mark = model.MarkOf(n);
    DayCell& cell = model.Cell(n);
    if (!mark.Back) cell.BackColor = scheme.Color(RoleOf(ElementOfCell(n), PaintedLayer::Back));
    if (!mark.Text) cell.TextColor = scheme.Color(RoleOf(ElementOfCell(n), PaintedLayer::Text));
  }
}

}  // namespace

std::string ColorSchemeText(const ColorScheme& scheme) {
  IniDocument file;
  for (const SchemeKey& key : SchemeKeys)
    file.IniWriteString(ColorsSection, key.Key, ColorToText(scheme.RoleColor(key.Role)));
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

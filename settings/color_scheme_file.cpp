#include "settings/color_scheme_file.h"

#include <array>
#include <stdexcept>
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
inline constexpr std::string_view PictureSection = "picture";
inline constexpr std::string_view PictureRolesKey = "roles";
// What no key's text can be, for a file without the key.
inline constexpr std::string_view NoRolesKey = "\n";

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

bool StartUpPictureRoles(const ColorScheme& scheme) {
  for (const ColorRole role : AllColorRoles) {
    if (scheme.ShowsPicture(role) != ColorScheme::ShowsPictureAtFirst(role)) return false;
  }
  return true;
}

// The scheme's roles showing the picture as the file says them: the start-up ones without the key.
ColorScheme PictureRolesOf(const IniDocument& file) {
  ColorScheme roles;
  const std::string text = file.IniReadString(PictureSection, PictureRolesKey, NoRolesKey);
  if (text != NoRolesKey) ReadPictureRolesText(text, roles);
  return roles;
}

}  // namespace

std::string PictureRolesText(const ColorScheme& scheme) {
  std::string text;
  for (const SchemeKey& key : SchemeKeys) {
    if (!scheme.ShowsPicture(key.Role)) continue;
    if (!text.empty()) text += ',';
    text += key.Key;
  }
  return text;
}

void ReadPictureRolesText(std::string_view text, ColorScheme& scheme) {
  std::array<bool, ColorRoleCount> shows{};
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view word = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    bool known = false;
    for (std::size_t i = 0; i < SchemeKeys.size(); ++i) {
      if (SchemeKeys[i].Key == word) shows[i] = known = true;
    }
    if (!known) {
      throw std::invalid_argument("«" + std::string(word) +
                                  "» — не цвет календаря: картинку показывают цвета от color1 до color8");
    }
  }
  for (std::size_t i = 0; i < SchemeKeys.size(); ++i) scheme.SetShowsPicture(SchemeKeys[i].Role, shows[i]);
}

std::string ColorSchemeText(const ColorScheme& scheme) {
  IniDocument file;
  for (const SchemeKey& key : SchemeKeys)
    file.IniWriteString(ColorsSection, key.Key, ColorToText(scheme.RoleColor(key.Role)));
  if (!StartUpPictureRoles(scheme)) file.IniWriteString(PictureSection, PictureRolesKey, PictureRolesText(scheme));
  return file.Bytes();
}

void SaveColorScheme(const CalendarModel& model, const std::string& path) {
  WriteSettingsText(PathFromUtf8(path), ColorSchemeText(model.Scheme()));
}

void LoadColorScheme(CalendarModel& model, const std::string& path) {
  LoadColorSchemeText(model, ReadSettingsText(PathFromUtf8(path)));
}

void LoadColorSchemeText(CalendarModel& model, std::string_view text) {
  const IniDocument file = IniDocument::Parse(text);
  const ColorScheme pictureRoles = PictureRolesOf(file);
  const LoadedScheme scheme(file);
  const CalendarState state = model.State();
  model.DrawCalendar(CalendarDate{state.Year, state.Month, state.Day});
  RecolourUnmarkedCells(model, scheme);
  for (const SchemeKey& key : SchemeKeys) model.SetRoleColor(key.Role, scheme.Color(key.Role));
  for (const ColorRole role : AllColorRoles) model.SetShowsPicture(role, pictureRoles.ShowsPicture(role));
  model.ColourNameCells();
  model.SetGridBackColor(model.RoleColor(ColorRole::CalendarBackColor));
}

}  // namespace tarvin

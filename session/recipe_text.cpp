#include "session/recipe_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "model/calendar_model.h"
#include "picture/picture_target.h"
#include "session/recipe_road.h"
#include "settings/color_scheme_file.h"
#include "settings/color_text.h"
#include "settings/date_marks_file.h"

namespace tarvin {
namespace {

inline constexpr const char* Refusal = "Ссылка не понята: ";

[[noreturn]] void Refuse(const std::string& reason) { throw std::invalid_argument(Refusal + reason + "."); }

// A date mark as the text has it: the day, and its background and text colours as colour texts
// ("" where the day has its role's colour).
struct TextMark {
  int Day = 0;
  std::string Back;
  std::string Text;
};

// What a text names, understood whole before anything is made of it.
struct TextParts {
  int Year = 0;  // 0: no month named
  int Month = 0;
  std::string Phone;
  std::optional<ScreenSize> Screen;
  bool Holidays = false;
  std::vector<std::string> Colors;  // the eight role colours, or none
  std::optional<std::string> PictureRoles;
  std::vector<TextMark> Marks;
  // The picture's settings; the picture itself never travels in a link.
  bool Picture = false;
  BackgroundFit Fit = BackgroundFit::Cover;
  FocusPoint Focus;
  CalendarPlace Place = CalendarPlace::Auto;
  int Scale = 0;
};

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

bool ReadNumber(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

// The longest text a colour has in a .tvc file: the longest of the names, which the system
// colours' "clGradientInactiveCaption" is, or a sign and ten decimal digits.
std::size_t LongestColorText() {
  static const std::size_t longest = [] {
    std::size_t length = std::string_view("-2147483648").size();
    for (const ColorName& name : ColorNameTable) length = std::max(length, name.Identifier.size());
    return length;
  }();
  return longest;
}

// A colour text as the .tvc files write it: a name or a $-hex or decimal number. Anything else
// (a line break, a bracket) never reaches the readers.
const std::string& CheckedColor(const std::string& text) {
  if (text.empty() || text.size() > LongestColorText()) Refuse("цвет «" + text + "»");
  for (const char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '$' && c != '-' && c != '+')
      Refuse("цвет «" + text + "»");
  }
  return text;
}

void ParseMonth(const std::string& value, TextParts& parts) {
  const std::vector<std::string> pieces = Split(value, '-');
  if (pieces.size() != 2 || pieces[0].size() != 4 || pieces[1].size() != 2 || !ReadNumber(pieces[0], parts.Year) ||
      !ReadNumber(pieces[1], parts.Month) || parts.Year < MinYear || parts.Month < 1 || parts.Month > MonthsInYear) {
    Refuse("месяц «" + value + "» (нужно ГГГГ-ММ)");
  }
}

// A size as tarvin-cli's --screen reads it, written as the text writes it: "240x320".
void ParseScreen(const std::string& value, TextParts& parts) {
  const std::optional<ScreenSize> size = ParseScreenSize(value);
  if (!size || size->Width <= 0 || size->Height <= 0 || value.find_first_not_of("0123456789x") != std::string::npos) {
    Refuse("размер экрана «" + value + "» (нужно ШxВ)");
  }
  parts.Screen = size;
}

void ParseMarks(const std::string& value, TextParts& parts) {
  for (const std::string& entry : Split(value, ',')) {
    const std::vector<std::string> pieces = Split(entry, '.');
    TextMark mark;
    if (pieces.size() != 3 || !ReadNumber(pieces[0], mark.Day) || mark.Day < 1 || mark.Day > 31 ||
        (pieces[1].empty() && pieces[2].empty())) {
      Refuse("пометка «" + entry + "»");
    }
    if (!pieces[1].empty()) mark.Back = CheckedColor(pieces[1]);
    if (!pieces[2].empty()) mark.Text = CheckedColor(pieces[2]);
    parts.Marks.push_back(mark);
  }
}

// "X,Y", each a whole per cent 0..100.
void ParseFocus(const std::string& value, TextParts& parts) {
  const std::vector<std::string> pieces = Split(value, ',');
  if (pieces.size() != 2 || !ReadNumber(pieces[0], parts.Focus.X) || !ReadNumber(pieces[1], parts.Focus.Y) ||
      parts.Focus.X < 0 || parts.Focus.X > 100 || parts.Focus.Y < 0 || parts.Focus.Y > 100) {
    Refuse("точка картинки «" + value + "» (нужно X,Y в процентах, от 0 до 100)");
  }
}

void ParseScale(const std::string& value, TextParts& parts) {
  if (!ReadNumber(value, parts.Scale) || parts.Scale < 1 || parts.Scale > PictureLayout::MaxSide)
    Refuse("размер календаря «" + value + "»");
}

TextParts Parse(std::string_view text) {
  TextParts parts;
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.empty()) return parts;
  for (const std::string& pair : Split(text, '&')) {
    const std::size_t equals = pair.find('=');
    if (equals == std::string::npos) Refuse("«" + pair + "»");
    const std::string key = pair.substr(0, equals);
    const std::string value = pair.substr(equals + 1);
    if (key == "month") {
      ParseMonth(value, parts);
    } else if (key == "phone" && !value.empty()) {
      parts.Phone = value;
    } else if (key == "screen") {
      ParseScreen(value, parts);
    } else if (key == "holidays" && (value == "ru" || value.empty())) {
      parts.Holidays = value == "ru";
    } else if (key == "colors") {
      parts.Colors = Split(value, ',');
      if (parts.Colors.size() != ColorRoleCount) Refuse("цветов должно быть восемь");
      for (const std::string& color : parts.Colors) CheckedColor(color);
    } else if (key == "marks" && !value.empty()) {
      ParseMarks(value, parts);
    } else if (key == "roles") {
      ColorScheme checked;
      try {
        ReadPictureRolesText(value, checked);
      } catch (const std::invalid_argument& error) {
        Refuse(error.what());
      }
      parts.PictureRoles = value;
    } else if (key == "picture" && value == "yes") {
      parts.Picture = true;
    } else if (key == "fit" && (value == NameOf(BackgroundFit::Cover) || value == NameOf(BackgroundFit::Contain))) {
      parts.Fit = value == NameOf(BackgroundFit::Cover) ? BackgroundFit::Cover : BackgroundFit::Contain;
    } else if (key == "focus") {
      ParseFocus(value, parts);
    } else if (key == "at" && FindCalendarPlace(value)) {
      parts.Place = FindCalendarPlace(value)->Place;
    } else if (key == "scale") {
      ParseScale(value, parts);
    } else {
      Refuse("«" + pair + "»");
    }
  }
  if (!parts.Marks.empty() && parts.Year == 0) Refuse("пометки без месяца");
  return parts;
}

// The month as the recipe has it before any date source marks a day.
CalendarModel HandMadeMonth(const WallpaperRecipe& recipe, const Clock& clock) {
  CalendarModel model(clock);
  PrepareHandMadeMonth(recipe, model);
  return model;
}

// The colours and marks go through the readers of the .tvc and .tvd texts, so a colour of the
// text is checked as a file's is (and refused with the same message).
void LoadColors(CalendarModel& model, const std::vector<std::string>& colors) {
  std::string text = "[colors]\n";
  for (std::size_t i = 0; i < colors.size(); ++i) text += "color" + std::to_string(i + 1) + "=" + colors[i] + "\n";
  LoadColorSchemeText(model, text);
}

// The roles showing the picture, read as the .tvc file's section is.
void LoadPictureRoles(CalendarModel& model, const std::string& roles) {
  ColorScheme scheme = model.Scheme();
  ReadPictureRolesText(roles, scheme);
  for (const ColorRole role : AllColorRoles) model.SetShowsPicture(role, scheme.ShowsPicture(role));
}

void LoadMarks(CalendarModel& model, const std::vector<TextMark>& marks) {
  std::string back = "[backcolors]\n";
  std::string fore = "[fontcolors]\n";
  for (const TextMark& mark : marks) {
    if (!mark.Back.empty()) back += "bcolorDAY" + std::to_string(mark.Day) + "=" + mark.Back + "\n";
    if (!mark.Text.empty()) fore += "fcolorDAY" + std::to_string(mark.Day) + "=" + mark.Text + "\n";
  }
  LoadDateMarksText(model, "[date]\nmonth=" + std::to_string(model.State().Month) + "\n" + back + fore);
}

PictureTarget TargetOf(const TextParts& parts, const PictureTarget& base) {
  if (!parts.Phone.empty()) {
    const std::optional<PhonePreset> phone = FindPhone(parts.Phone);
    if (!phone) Refuse("неизвестный телефон «" + parts.Phone + "»");
    return PictureTarget::Of(*phone);
  }
  if (!parts.Screen) return base;
  try {
    return PictureTarget::OfScreen(*parts.Screen);
  } catch (const std::exception& error) {
    throw std::invalid_argument(Refusal + std::string(error.what()));
  }
}

}  // namespace

std::string RecipeText(const WallpaperRecipe& recipe) {
  const DayClock clock(EncodeDate(recipe.Year, recipe.Month, 1));
  const CalendarModel model = HandMadeMonth(recipe, clock);
  std::string text;
  // Joined by appending: GCC 12 at -O3 warns (-Wrestrict) of a text put in front of a string.
  const auto add = [&text](const char* key, const std::string& value) {
    if (!text.empty()) text += '&';
    text += key;
    text += '=';
    text += value;
  };
  char month[16];
  std::snprintf(month, sizeof month, "%04d-%02d", recipe.Year, recipe.Month);
  add("month", month);
  const PictureTarget& target = recipe.Settings.Target;
  if (target.PresetName) {
    add("phone", RecipePhoneName(*FindPhone(*target.PresetName)));
  } else {
    add("screen", std::to_string(target.Layout.Width) + "x" + std::to_string(target.Layout.Height));
  }
  if (recipe.Sources.RussianDaysOff) add("holidays", "ru");
  std::string colors;
  for (const ColorRole role : AllColorRoles) {
    if (!colors.empty()) colors += ',';
    colors += ColorToText(model.RoleColor(role));
  }
  add("colors", colors);
  std::string marks;
  for (int day = 1; day <= DaysInMonth(recipe.Year, recipe.Month); ++day) {
    const int n = model.CellOfDayShown(day);
    const CellMark mark = model.MarkOf(n);
    if (!mark.Any()) continue;
    const DayCell& cell = model.Cell(n);
    const std::string back = mark.Back ? ColorToText(cell.BackColor) : "";
    const std::string fore = mark.Text ? ColorToText(cell.TextColor) : "";
    if (!marks.empty()) marks += ',';
    marks += std::to_string(day) + "." + back + "." + fore;
  }
  if (!marks.empty()) add("marks", marks);
  // The picture's settings where they are not the first ones, so that a link of a calendar
  // without a picture reads as it always has.
  bool startUpRoles = true;
  for (const ColorRole role : AllColorRoles)
    startUpRoles = startUpRoles && recipe.Scheme.ShowsPicture(role) == ColorScheme::ShowsPictureAtFirst(role);
  if (!startUpRoles) add("roles", PictureRolesText(recipe.Scheme));
  const CalendarBackground& background = recipe.Background;
  if (!background.Empty()) add("picture", "yes");
  if (background.Fit != BackgroundFit::Cover) add("fit", std::string(NameOf(background.Fit)));
  if (background.Focus != FocusPoint{})
    add("focus", std::to_string(background.Focus.X) + "," + std::to_string(background.Focus.Y));
  if (background.Place != CalendarPlace::Auto) add("at", std::string(NameOf(background.Place).Name));
  if (background.CalendarScale != 0) add("scale", std::to_string(background.CalendarScale));
  return text;
}

bool RecipeTextWantsPicture(std::string_view text) { return Parse(text).Picture; }

WallpaperRecipe ReadRecipeText(std::string_view text, const WallpaperRecipe& base) {
  const TextParts parts = Parse(text);
  WallpaperRecipe recipe = base;
  recipe.Settings.Target = TargetOf(parts, base.Settings.Target);
  recipe.Sources.RussianDaysOff = parts.Holidays;
  const DayClock clock(EncodeDate(base.Year, base.Month, 1));
  CalendarModel model = HandMadeMonth(base, clock);
  try {
    if (parts.Year != 0) model.ShowMonth(parts.Year, parts.Month);
    if (!parts.Colors.empty()) LoadColors(model, parts.Colors);
    if (parts.PictureRoles) LoadPictureRoles(model, *parts.PictureRoles);
    if (!parts.Marks.empty()) LoadMarks(model, parts.Marks);
  } catch (const std::exception& error) {
    throw std::invalid_argument(Refusal + std::string(error.what()));
  }
  recipe.Year = model.State().Year;
  recipe.Month = model.State().Month;
  recipe.Scheme = model.Scheme();
  recipe.Marks = {{recipe.Month, MarksOfMonthShown(model)}};
  recipe.Background.Fit = parts.Fit;
  recipe.Background.Focus = parts.Focus;
  recipe.Background.Place = parts.Place;
  recipe.Background.CalendarScale = parts.Scale;
  return recipe;
}

std::string RecipePhoneName(const PhonePreset& phone) {
  std::string model(phone.Model.substr(0, phone.Model.find(" /")));
  std::string name = std::string(phone.Maker) + "-" + model;
  for (char& c : name) c = c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

}  // namespace tarvin

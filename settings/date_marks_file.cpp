#include "settings/date_marks_file.h"

#include <string_view>
#include <vector>

#include "platform/utf8_path.h"
#include "settings/color_text.h"
#include "settings/ini_file.h"

namespace tarvin {
namespace {

inline constexpr std::string_view DateSection = "date";
inline constexpr std::string_view MonthKey = "month";
inline constexpr std::string_view BackColorsSection = "backcolors";
inline constexpr std::string_view FontColorsSection = "fontcolors";
inline constexpr std::string_view BackColorKey = "bcolorDAY";
inline constexpr std::string_view FontColorKey = "fcolorDAY";

// "bcolorDAY" and the day without a leading zero: "bcolorDAY3".
std::string DayKey(std::string_view prefix, int day) { return std::string(prefix) + std::to_string(day); }

// The recorded month as an integer, not yet checked against the calendar.
int ReadMonth(const IniDocument& file, int defaultMonth) {
  return TextToInteger(file.IniReadString(DateSection, MonthKey, std::to_string(defaultMonth)));
}

// The texts of one section's day keys for days 1..length, each defaulting to the text of the
// colour the day's cell has without a mark.
std::vector<std::string> ReadDayTexts(const IniDocument& file, std::string_view section, std::string_view prefix,
                                      const std::vector<TColor>& unmarked) {
  std::vector<std::string> keys;
  std::vector<std::string> defaults;
  for (std::size_t i = 0; i < unmarked.size(); ++i) {
    keys.push_back(DayKey(prefix, static_cast<int>(i) + 1));
    defaults.push_back(ColorToText(unmarked[i]));
  }
  std::vector<IniKeyRead> reads;
  for (std::size_t i = 0; i < keys.size(); ++i) reads.push_back({keys[i], defaults[i]});
  return file.IniReadStrings(section, reads);
}

}  // namespace

std::string DateMarksText(const CalendarModel& model) {
  IniDocument file;
  const CalendarState& state = model.State();
  file.IniWriteString(DateSection, MonthKey, std::to_string(state.Month));
  const int length = DaysInMonth(state.Year, state.Month);
  for (int day = 1; day <= length; ++day) {
    const int n = model.CellOfDayShown(day);
    const DayCell& cell = model.Cell(n);
    const CellMark mark = model.MarkOf(n);
    if (mark.Back) {
      file.IniWriteString(BackColorsSection, DayKey(BackColorKey, day), ColorToText(cell.BackColor));
    }
    if (mark.Text) {
      file.IniWriteString(FontColorsSection, DayKey(FontColorKey, day), ColorToText(cell.TextColor));
    }
  }
  return file.Bytes();
}

void SaveDateMarks(const CalendarModel& model, const std::string& path) {
  WriteSettingsText(PathFromUtf8(path), DateMarksText(model));
}

void LoadDateMarks(CalendarModel& model, const std::string& path) {
  LoadDateMarksText(model, ReadSettingsText(PathFromUtf8(path)));
}

void LoadDateMarksText(CalendarModel& model, std::string_view text) {
  const IniDocument file = IniDocument::Parse(text);
  const CalendarState state = model.State();
  const CalendarDate first = EncodeDate(state.Year, ReadMonth(file, state.Month), 1);
  model.DrawCalendar(first);
  model.resetpanelscolors();

  const int length = DaysInMonth(first.Year, first.Month);
  std::vector<TColor> unmarkedBack;
  std::vector<TColor> unmarkedText;
  for (int day = 1; day <= length; ++day) {
    unmarkedBack.push_back(model.SchemeBackColor(model.CellOfDayShown(day)));
    unmarkedText.push_back(model.SchemeTextColor(model.CellOfDayShown(day)));
  }
  const auto backTexts = ReadDayTexts(file, BackColorsSection, BackColorKey, unmarkedBack);
  const auto fontTexts = ReadDayTexts(file, FontColorsSection, FontColorKey, unmarkedText);
  // Day by day, background before text, so an unreadable colour stops at its own day.
  for (int day = 1; day <= length; ++day) {
    DayCell& cell = model.Cell(model.CellOfDayShown(day));
    const auto index = static_cast<std::size_t>(day - 1);
    cell.BackColor = TextToColor(backTexts[index]);
    cell.TextColor = TextToColor(fontTexts[index]);
  }
}

int ReadDateMarksMonth(const std::string& path, int defaultMonth) {
  return DateMarksTextMonth(ReadSettingsText(PathFromUtf8(path)), defaultMonth);
}

int DateMarksTextMonth(std::string_view text, int defaultMonth) {
  const IniDocument file = IniDocument::Parse(text);
  // Year 1 stands for any year: it only lets the calendar refuse a month it has not got.
  return EncodeDate(MinYear, ReadMonth(file, defaultMonth), 1).Month;
}

}  // namespace tarvin

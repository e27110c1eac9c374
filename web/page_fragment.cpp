/*
 * Turns the page's address fragment into a PageFragment and back, and passes a fragment's colours
 * and marks to the settings-file readers. ParseFragment drops one leading '#', splits the rest on
 * '&' into key=value pairs and sends each key to its own parser; any pair it does not take ends in
 * Refuse, which throws std::invalid_argument. FormatFragment writes the same keys in a fixed
 * order. The two Apply functions build the text of a .tvc or .tvd file, write it to a ScratchFile
 * and hand its path to LoadColorScheme or LoadDateMarks; the file is removed when the function
 * returns.
 */
#include "web/page_fragment.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

#include "settings/color_scheme_file.h"
#include "settings/date_marks_file.h"

namespace tarvin::web {
namespace {

// Every refusal starts with "Ссылка не понята: " and ends with a full stop; the function never
// returns.
[[noreturn]] void Refuse(const std::string& reason) { throw std::invalid_argument("Ссылка не понята: " + reason + "."); }

// Empty pieces are kept: "a,,b" gives three parts, "" gives one empty part, and a trailing
// separator gives an empty last part, so callers can refuse bad text by its part count.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// True only when the whole text is one decimal int: from_chars takes no leading '+' and stops at
// the first non-digit, so "12x" fails because ptr is not at the end; "-5" passes and is left to
// the callers' range checks.
bool ReadNumber(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

// A colour text as the .tvc files write it: a name or a $-hex or decimal number. Anything else
// (a line break, a bracket) never reaches the reader.
const std::string& CheckedColor(const std::string& text) {
  // At most 16 bytes, and only letters, digits, '$', '-' and '+'; the refusal quotes the text as
  // given.
  if (text.empty() || text.size() > 16) Refuse("цвет «" + text + "»");
  for (const char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '$' && c != '-' && c != '+') Refuse("цвет «" + text + "»");
  }
  return text;
}

// "2025-02" splits into "2025" and "02": exactly four and two characters, a year of at least 1 and
// a month from 1 to 12. A refusal throws, so a half-set fragment is never returned.
void ParseMonth(const std::string& value, PageFragment& fragment) {
  const std::vector<std::string> parts = Split(value, '-');
  if (parts.size() != 2 || parts[0].size() != 4 || parts[1].size() != 2 || !ReadNumber(parts[0], fragment.Year) ||
      !ReadNumber(parts[1], fragment.Month) || fragment.Year < 1 || fragment.Month < 1 || fragment.Month > 12) {
    Refuse("месяц «" + value + "» (нужно ГГГГ-ММ)");
  }
}

// Only a lower-case 'x' splits: "176X208" is one part and refused. Both sides must be positive.
void ParseScreen(const std::string& value, PageFragment& fragment) {
  const std::vector<std::string> parts = Split(value, 'x');
  if (parts.size() != 2 || !ReadNumber(parts[0], fragment.Width) || !ReadNumber(parts[1], fragment.Height) ||
      fragment.Width <= 0 || fragment.Height <= 0) {
    Refuse("размер экрана «" + value + "» (нужно ШxВ)");
  }
}

// Each comma entry is "day.back.text": "3.clRed." marks day 3 with a background only,
// "31..$00C08040" with a text colour only. The day must be 1..31 and at least one colour given; a
// repeated day is kept as a second mark.
void ParseMarks(const std::string& value, PageFragment& fragment) {
  for (const std::string& entry : Split(value, ',')) {
    const std::vector<std::string> parts = Split(entry, '.');
    FragmentMark mark;
    if (parts.size() != 3 || !ReadNumber(parts[0], mark.Day) || mark.Day < 1 || mark.Day > 31 ||
        (parts[1].empty() && parts[2].empty())) {
      Refuse("пометка «" + entry + "»");
    }
    if (!parts[1].empty()) mark.Back = CheckedColor(parts[1]);
    if (!parts[2].empty()) mark.Text = CheckedColor(parts[2]);
    fragment.Marks.push_back(mark);
  }
}

// A small settings file for the readers, in the scratch folder (the browser's in-memory one), under
// a name of this process's own, gone once read.
class ScratchFile {
 public:
  // The process id in the name keeps two processes sharing the folder off each other's file; the
  // text is written byte for byte.
  ScratchFile(const std::string& name, const std::string& text)
      : path_(std::filesystem::temp_directory_path() / ("tarvin-" + std::to_string(::getpid()) + "-" + name)) {
    std::ofstream(path_, std::ios::binary) << text;
  }
  // Runs when a reader throws as well, so the file goes either way; a failed removal is ignored so
  // the destructor never throws.
  ~ScratchFile() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  // A copy would remove the same path a second time.
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  std::string Path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace

// "" or a lone "#" gives the default fragment. A repeated key is parsed again and overwrites,
// except marks, which append. "phone=" and "marks=" are refused, "holidays=" sets false, and
// "holidays" takes no value but "ru".
PageFragment ParseFragment(const std::string& text) {
  PageFragment fragment;
  std::string body = text;
  if (!body.empty() && body.front() == '#') body.erase(0, 1);
  if (body.empty()) return fragment;
  for (const std::string& pair : Split(body, '&')) {
    const std::size_t equals = pair.find('=');
    // An empty pair, as in "a=1&&b=2", has no '=' and is refused too.
    if (equals == std::string::npos) Refuse("«" + pair + "»");
    const std::string key = pair.substr(0, equals);
    const std::string value = pair.substr(equals + 1);
    // Phone and screen may both be read; FormatFragment writes only the phone.
    if (key == "month") ParseMonth(value, fragment);
    else if (key == "phone" && !value.empty()) fragment.Phone = value;
    else if (key == "screen") ParseScreen(value, fragment);
    else if (key == "holidays" && (value == "ru" || value.empty())) fragment.Holidays = value == "ru";
    else if (key == "colors") {
      fragment.Colors = Split(value, ',');
      if (fragment.Colors.size() != ColorRoleCount) Refuse("цветов должно быть восемь");
      for (const std::string& color : fragment.Colors) CheckedColor(color);
    } else if (key == "marks" && !value.empty()) ParseMarks(value, fragment);
    else Refuse("«" + pair + "»");
  }
  // Checked after all pairs, so "marks=...&month=..." is taken in either order.
  if (!fragment.Marks.empty() && fragment.Year == 0) Refuse("пометки без месяца");
  return fragment;
}

// Fields that are empty or zero are left out, so a default fragment gives "". Month 2 of 2025
// gives "month=2025-02"; a mark of day 3 with background clRed and no text colour gives
// "3.clRed.". Values are written as stored, unescaped.
std::string FormatFragment(const PageFragment& fragment) {
  std::string text;
  // Joined by appending: GCC 12 at -O3 warns (-Wrestrict) of a text put in front of a string.
  const auto add = [&text](const std::string& key, const std::string& value) {
    if (!text.empty()) text += '&';
    text += key;
    text += '=';
    text += value;
  };
  if (fragment.Year != 0) {
    char month[16];
    std::snprintf(month, sizeof month, "%04d-%02d", fragment.Year, fragment.Month);
    add("month", month);
  }
  if (!fragment.Phone.empty()) add("phone", fragment.Phone);
  else if (fragment.Width != 0) add("screen", std::to_string(fragment.Width) + "x" + std::to_string(fragment.Height));
  if (fragment.Holidays) add("holidays", "ru");
  if (!fragment.Colors.empty()) {
    std::string colors;
    for (const std::string& color : fragment.Colors) {
      if (!colors.empty()) colors += ',';
      colors += color;
    }
    add("colors", colors);
  }
  if (!fragment.Marks.empty()) {
    std::string marks;
    for (const FragmentMark& mark : fragment.Marks) {
      if (!marks.empty()) marks += ',';
      marks += std::to_string(mark.Day) + "." + mark.Back + "." + mark.Text;
    }
    add("marks", marks);
  }
  return text;
}

// The model is cut at its first " /" (kept whole if there is none), joined to the maker with '-',
// spaces become '-', and all is lower-cased.
std::string FragmentPhoneName(const PhonePreset& phone) {
  std::string model(phone.Model.substr(0, phone.Model.find(" /")));
  std::string name = std::string(phone.Maker) + "-" + model;
  for (char& c : name) c = c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// Colours are numbered from color1 in the order given; their count was checked by ParseFragment,
// not here.
void ApplyFragmentColors(CalendarModel& model, const std::vector<std::string>& colors) {
  std::string text = "[colors]\n";
  for (std::size_t i = 0; i < colors.size(); ++i) text += "color" + std::to_string(i + 1) + "=" + colors[i] + "\n";
  const ScratchFile file("link.tvc", text);
  LoadColorScheme(model, file.Path());
}

// The [date] month is the month the model shows when this runs, so the fragment's month has to be
// applied before its marks; a mark with one colour writes a line in one section only.
void ApplyFragmentMarks(CalendarModel& model, const std::vector<FragmentMark>& marks) {
  std::string back = "[backcolors]\n";
  std::string fore = "[fontcolors]\n";
  for (const FragmentMark& mark : marks) {
    if (!mark.Back.empty()) back += "bcolorDAY" + std::to_string(mark.Day) + "=" + mark.Back + "\n";
    if (!mark.Text.empty()) fore += "fcolorDAY" + std::to_string(mark.Day) + "=" + mark.Text + "\n";
  }
  const std::string text = "[date]\nmonth=" + std::to_string(model.State().Month) + "\n" + back + fore;
  const ScratchFile file("link.tvd", text);
  LoadDateMarks(model, file.Path());
}

}  // namespace tarvin::web

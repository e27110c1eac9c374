// Fuzz target for the two settings loaders. The bytes are written to a file that is loaded as
// a colour scheme and then as date marks into a calendar with marks and a selected date. Each
// load must either reach exactly the state its file describes or stop with its fixed message at
// the first value it cannot read, keeping what it had done up to there; the model's invariants
// hold after both. The expected state is worked out step by step from the INI text.
#include <stdlib.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/errors.h"
#include "settings/color_scheme_file.h"
#include "settings/color_text.h"
#include "settings/date_marks_file.h"
#include "settings/ini_document.h"
#include "support/fuzz_scratch_file.h"
#include "support/model_invariants.h"
#include "support/model_snapshot.h"
#include "support/settings_load_oracle.h"

namespace tarvin {
namespace {

using testing::ModelSnapshot;

class LeapDayClock final : public Clock {
 public:
  CalendarDate Today() const override { return {2024, 2, 29}; }
};

// The keys of the colour scheme file with the text that stands in for a missing one.
struct SchemeKey {
  const char* Key;
  ColorRole Role;
  const char* Default;
};
constexpr std::array<SchemeKey, ColorRoleCount> SchemeKeys = {{
    {"color1", ColorRole::DigitColor, "clblack"},
    {"color2", ColorRole::DayBackColor, "clwhite"},
    {"color3", ColorRole::CalendarBackColor, "clblack"},
    {"color4", ColorRole::MonthYearColor, "clyellow"},
    {"color5", ColorRole::WeekdayNameColor, "clblue"},
    {"color6", ColorRole::WeekdayBackColor, "clsilver"},
    {"color7", ColorRole::SundayColor, "clmaroon"},
    {"color8", ColorRole::SundayBackColor, "clyellow"},
}};

std::string ShowSnapshot(const ModelSnapshot& snapshot) {
  std::ostringstream out;
  PrintTo(snapshot, &out);
  return out.str();
}

[[noreturn]] void Fail(const std::string& what) {
  std::fwrite(what.data(), 1, what.size(), stderr);
  std::fputc('\n', stderr);
  std::abort();
}

// The message a text that is no colour gives, as the person sees it: a C string, so a NUL in
// the text ends it there.
std::string NotAnInteger(const std::string& text) {
  const std::string message = "'" + text + "' is not a valid integer value";
  return message.substr(0, message.find('\0'));
}

std::optional<TColor> ColorOf(const std::string& text) {
  try {
    return TextToColor(text);
  } catch (const EConvertError&) {
    return std::nullopt;
  }
}

// What a load must end in: the state, and the message it stops with (none for success).
struct Outcome {
  ModelSnapshot State;
  std::optional<std::string> Message;
};

Outcome ExpectedSchemeLoad(const ModelSnapshot& before, const IniDocument& file) {
  std::array<std::string, ColorRoleCount> texts;
  std::array<std::optional<TColor>, ColorRoleCount> colors;
  for (const SchemeKey& key : SchemeKeys) {
    const auto i = static_cast<std::size_t>(key.Role);
    texts[i] = file.IniReadString("colors", key.Key, key.Default);
    colors[i] = ColorOf(texts[i]);
  }
  const testing::ExpectedLoad expected = testing::ExpectSchemeLoad(before, colors);
  if (!expected.StoppedAtRole) return {expected.State, std::nullopt};
  return {expected.State, NotAnInteger(texts[*expected.StoppedAtRole])};
}

Outcome ExpectedMarksLoad(const ModelSnapshot& before, const IniDocument& file, const Clock& clock) {
  const std::string monthText = file.IniReadString("date", "month", std::to_string(before.State.Month));
  const std::optional<std::int32_t> month = ParseInteger(monthText);
  if (!month) return {before, NotAnInteger(monthText)};
  if (*month < 1 || *month > MonthsInYear) return {before, "Invalid argument to date encode"};
  const auto text = [&](int day, bool back, TColor unmarked) {
    const std::string d = std::to_string(day);
    return back ? file.IniReadString("backcolors", "bcolorDAY" + d, ColorToText(unmarked))
                : file.IniReadString("fontcolors", "fcolorDAY" + d, ColorToText(unmarked));
  };
  const testing::ExpectedLoad expected = testing::ExpectMarksLoad(
      before, clock, *month, [&](int day, bool back, TColor unmarked) { return ColorOf(text(day, back, unmarked)); });
  if (!expected.StoppedAtDay) return {expected.State, std::nullopt};
  const auto [day, back] = *expected.StoppedAtDay;
  // A missing key reads as a colour's own text, which never fails: the failing text is the file's.
  return {expected.State, NotAnInteger(text(day, back, clBlack))};
}

template <typename Load>
void CheckLoad(const char* name, CalendarModel& model, const Outcome& expected, Load load) {
  std::optional<std::string> message;
  try {
    load();
  } catch (const EConvertError& error) {
    message = error.what();
  }
  if (message != expected.Message) {
    Fail(std::string(name) + " ended with \"" + message.value_or("success") + "\", expected \"" +
         expected.Message.value_or("success") + "\"");
  }
  if (const ModelSnapshot state = testing::TakeSnapshot(model); !(state == expected.State)) {
    Fail(std::string(name) + " left\n" + ShowSnapshot(state) + "\nexpected\n" + ShowSnapshot(expected.State));
  }
  if (const std::string broken = testing::BrokenInvariant(model); !broken.empty())
    Fail(std::string(name) + ": " + broken);
}

// February 2024 (it begins on a Thursday, so day d is in cell d + 3) with day 10 selected, a
// background mark on day 3, a text mark on Sunday the 4th, and a system colour as digit colour.
void PrepareCalendar(CalendarModel& model) {
  model.SetRoleColor(ColorRole::DigitColor, SystemColorBase + 8);
  model.resetpanelscolors();
  model.panelselected(10 + 3);
  model.Cell(3 + 3).BackColor = clRed;
  model.Cell(4 + 3).TextColor = clLime;
}

}  // namespace
}  // namespace tarvin

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvin;
  static const LeapDayClock clock;
  static const testing::FuzzScratchFile scratch(u8"цвета и пометки.tvd");
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = scratch.Write(bytes);
  const IniDocument file = IniDocument::Parse(bytes);

  CalendarModel model(clock);
  PrepareCalendar(model);
  CheckLoad("LoadColorScheme", model, ExpectedSchemeLoad(testing::TakeSnapshot(model), file),
            [&] { LoadColorScheme(model, path); });
  CheckLoad("LoadDateMarks", model, ExpectedMarksLoad(testing::TakeSnapshot(model), file, clock),
            [&] { LoadDateMarks(model, path); });
  return 0;
}

/*
 * Cuts VEVENT or VTIMEZONE blocks out of calendar text, line by line, and keeps only the listed
 * properties. ForEachIcsBlock feeds each non-blank content line to a BlockCutter. The cutter keeps
 * a stack of open components, starts a block when the wanted component opens at depth two, copies
 * the lines it keeps, and hands the block to the callback at its END. A block that breaks a limit
 * keeps its Problem but loses its lines. MustBeUtf8 and EventName use the same property lists and
 * the same message wording.
 */
#include "dates/ics_blocks.h"

#include <algorithm>
#include <array>

#include "dates/ics_errors.h"
#include "dates/ics_text.h"
#include "platform/ascii_text.h"

namespace tarvin {
namespace {

using namespace std::string_view_literals;

// What places an event in time; everything else of a VEVENT is dropped here.
constexpr std::array EventProperties = {"DTSTART"sv, "DTEND"sv,    "DURATION"sv, "RRULE"sv,
                                        "EXRULE"sv,  "RDATE"sv,    "EXDATE"sv,   "RECURRENCE-ID"sv,
                                        "STATUS"sv,  "SEQUENCE"sv, "DTSTAMP"sv};
constexpr std::array ObservanceProperties = {"DTSTART"sv, "TZOFFSETFROM"sv, "TZOFFSETTO"sv, "RRULE"sv, "RDATE"sv};
constexpr std::size_t MaxUidBytes = 1024;

template <std::size_t N>
bool IsOneOf(const std::string& name, const std::array<std::string_view, N>& names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

bool IsObservance(const std::string& component) { return component == "STANDARD" || component == "DAYLIGHT"; }

// TEXT values escape commas, semicolons, backslashes and line breaks.
std::string UnescapeText(std::string_view value) {
  std::string text;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A lone backslash at the very end of the value is kept as it is.
    if (value[i] != '\\' || i + 1 == value.size()) {
      text += value[i];
      continue;
    }
    const char next = value[++i];
    // \n and \N become a space; any other escaped character, such as a comma, stands for itself.
    text += next == 'n' || next == 'N' ? ' ' : next;
  }
  return text;
}

class BlockCutter {
 public:
  BlockCutter(const IcsLimits& limits, IcsBlockKind kind, const std::function<bool(IcsBlock&)>& take)
      : limits_(limits), kind_(kind), take_(take) {}

  // False once `take` asked to stop.
  bool Feed(const ContentLine& line) {
    const std::string name = LineName(line.Text);
    if (name == "BEGIN") return Begin(ComponentName(line.Text), line.Number);
    if (name == "END") return End(ComponentName(line.Text), line.Number);
    if (inBlock_) Property(name, line);
    return true;
  }

 private:
  bool Begin(const std::string& component, int number) {
    open_.push_back(component);
    // Each top-level BEGIN opens the next VCALENDAR, so counting from -1 numbers the first one 0.
    if (open_.size() == 1) ++calendar_;
    const std::string_view wanted = kind_ == IcsBlockKind::Event ? "VEVENT" : "VTIMEZONE";
    // Only components directly inside a VCALENDAR count; a VEVENT nested deeper does not start a
    // block.
    if (open_.size() == 2 && component == wanted) {
      block_ = IcsBlock{};
      block_.Kind = kind_;
      block_.Calendar = calendar_;
      block_.FirstLine = number;
      inBlock_ = true;
      dates_ = 0;
      Keep("BEGIN", "BEGIN:" + component, number);
    } else if (inBlock_ && open_.size() == 3 && block_.Kind == IcsBlockKind::TimeZone && IsObservance(component)) {
      Keep("BEGIN", "BEGIN:" + component, number);
    }
    return true;
  }

  bool End(const std::string& component, int number) {
    const std::size_t depth = open_.size();
    // The pop relies on the text having passed CheckIcsStructure, so BEGIN and END lines are
    // balanced.
    open_.pop_back();
    if (!inBlock_) return true;
    if (depth == 3 && block_.Kind == IcsBlockKind::TimeZone && IsObservance(component)) {
      Keep("END", "END:" + component, number);
    } else if (depth == 2) {
      Keep("END", "END:" + component, number);
      inBlock_ = false;
      // A failed block still reaches the callback, with no lines, so the caller can report its
      // Problem.
      if (!block_.Problem.empty()) block_.Lines.clear();
      return take_(block_);
    }
    return true;
  }

  void Property(const std::string& name, const ContentLine& line) {
    const bool atTop = open_.size() == 2;
    const bool inObservance = open_.size() == 3 && IsObservance(open_.back());
    if (block_.Kind == IcsBlockKind::Event && atTop) {
      // Only the first SUMMARY and the first UID are taken, and neither of them goes into Lines.
      if (name == "SUMMARY" && block_.Summary.empty()) {
        block_.Summary = ShortName(RepairedUtf8(UnescapeText(LineValue(line.Text))));
      } else if (name == "UID" && block_.Uid.empty()) {
        // The raw value is cut to MaxUidBytes before it is unescaped.
        block_.Uid = UnescapeText(LineValue(line.Text).substr(0, MaxUidBytes));
      } else if (IsOneOf(name, EventProperties)) {
        KeepProperty(name, line);
      }
    } else if (block_.Kind == IcsBlockKind::TimeZone &&
               ((atTop && name == "TZID") || (inObservance && IsOneOf(name, ObservanceProperties)))) {
      KeepProperty(name, line);
    }
  }

  // The line with its name upper-cased; RDATE and EXDATE one value to a line, since libical
  // keeps only the first few hundred values of a line.
  void KeepProperty(const std::string& name, const ContentLine& line) {
    // The line's name is replaced with the upper-cased name, and everything from the parameters on
    // is kept.
    const std::string text = name + std::string(line.Text.substr(name.size()));
    if (name != "RDATE" && name != "EXDATE") {
      Keep(name, text, line.Number);
      return;
    }
    const std::string_view value = LineValue(text);
    // The prefix is everything before the value: the name, the parameters and the colon.
    const std::string prefix = text.substr(0, text.size() - value.size());
    std::size_t start = 0;
    // The <= lets the last value, the one after the final comma, through. For example,
    // "EXDATE:A,B" gives "EXDATE:A" and "EXDATE:B", and each counts against MaxDatesPerEvent
    // across the whole block.
    while (start <= value.size()) {
      const std::size_t comma = std::min(value.find(',', start), value.size());
      if (++dates_ > limits_.MaxDatesPerEvent) {
        Fail("больше " + std::to_string(limits_.MaxDatesPerEvent) + " дат в RDATE и EXDATE " + LineNote(line.Number));
        return;
      }
      Keep(name, prefix + std::string(value.substr(start, comma - start)), line.Number);
      start = comma + 1;
    }
  }

  void Keep(const std::string& name, std::string text, int number) {
    // After the first failure nothing more is kept, since a failed block's lines are cleared at
    // its END anyway.
    if (!block_.Problem.empty()) return;
    if (text.size() > limits_.MaxPropertyBytes) {
      Fail(LineText(number) + " (" + name + ") длиннее " + std::to_string(limits_.MaxPropertyBytes) + " байт");
      return;
    }
    block_.Lines.push_back({name, std::move(text), number});
  }

  void Fail(std::string reason) {
    if (block_.Problem.empty()) block_.Problem = std::move(reason);
  }

  const IcsLimits& limits_;
  const IcsBlockKind kind_;
  // This is held by reference, so the cutter must not outlive the callback passed to
  // ForEachIcsBlock.
  const std::function<bool(IcsBlock&)>& take_;
  std::vector<std::string> open_;
  int calendar_ = -1;
  bool inBlock_ = false;
  IcsBlock block_;
  // Counts the values in the current block's RDATE and EXDATE lines; it is reset when each block
  // begins.
  int dates_ = 0;
};

}  // namespace

void ForEachIcsBlock(std::string_view bytes, const IcsLimits& limits, IcsBlockKind kind,
                     const std::function<bool(IcsBlock&)>& take) {
  ContentLineReader reader(bytes);
  BlockCutter cutter(limits, kind, take);
  ContentLine line;
  while (reader.Next(line)) {
    if (TrimBlanks(line.Text).empty()) continue;
    // The whole pass stops as soon as the callback answers false.
    if (!cutter.Feed(line)) return;
  }
}

bool MustBeUtf8(const std::string& name) {
  return name == "BEGIN" || name == "END" || name == "UID" || name == "TZID" || IsOneOf(name, EventProperties) ||
         IsOneOf(name, ObservanceProperties);
}

std::string EventName(const std::string& summary, const std::string& uid, int line) {
  if (!summary.empty()) return "Событие «" + summary + "» " + LineNote(line);
  if (!uid.empty()) return "Событие UID " + ShortName(uid) + " " + LineNote(line);
  return "Событие " + LineNote(line);
}

}  // namespace tarvin

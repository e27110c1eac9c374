// The parts of a calendar the reader uses, cut out of its text before libical sees them: each
// VEVENT and VTIMEZONE that stands in a VCALENDAR, with only the properties that place it in
// time, multi-valued dates split one to a line, and every line short enough for libical.
// Descriptions, attachments, alarms and unknown components never reach the parser.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dates/ics_limits.h"

namespace tarvin {

class ImportBudget;

enum class IcsBlockKind { Event, TimeZone };

struct IcsPropertyLine {
  std::string Name;
  std::string Text;
  int Number = 0;
};

struct IcsBlock {
  IcsBlockKind Kind = IcsBlockKind::Event;
  // Which VCALENDAR of the file (from 0) holds it: time zones are looked up in their own one.
  int Calendar = 0;
  int FirstLine = 0;
  // From BEGIN to END, ready for icalparser_parse.
  std::vector<IcsPropertyLine> Lines;
  // SUMMARY and UID as written, unescaped, for messages and for matching overrides.
  std::string Summary;
  std::string Uid;
  // Why the block cannot be read ("" when it can): a property line that is too long, too many dates.
  std::string Problem;
};

// Hands each block of `kind` to `take` in file order, until `take` answers false; blocks of the
// other kind are passed over unbuilt. The text must have passed CheckIcsStructure.
void ForEachIcsBlock(std::string_view bytes, const IcsLimits& limits, IcsBlockKind kind,
                     const std::function<bool(IcsBlock&)>& take);

// Whether a property of this name (upper-cased) must be valid UTF-8: those that place an event
// in time, name it for its overrides, or open and close a component. Other values are read
// with their bad bytes replaced.
bool MustBeUtf8(const std::string& name);

// "Событие «Отпуск» (строка 12)": how the messages name an event.
std::string EventName(const std::string& summary, const std::string& uid, int line);

}  // namespace tarvin

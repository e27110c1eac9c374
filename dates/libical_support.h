// What the reader needs around libical: owners that free its objects, feeding a block of lines
// from memory to icalparser_parse, and the parameters and parse errors of what it read. Errors
// are never fatal, and icalerrno is cleared before every call whose error is read, since libical
// leaves a stale value behind.
#pragma once

#include <libical/ical.h>

#include <memory>
#include <string>

namespace tarvin {

struct IcsBlock;
struct IcsPropertyLine;

struct ComponentFree {
  void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using ComponentPtr = std::unique_ptr<icalcomponent, ComponentFree>;

struct IteratorFree {
  void operator()(icalrecur_iterator* iterator) const { icalrecur_iterator_free(iterator); }
};
using IteratorPtr = std::unique_ptr<icalrecur_iterator, IteratorFree>;

struct TimeZoneFree {
  void operator()(icaltimezone* zone) const { icaltimezone_free(zone, 1); }
};
using TimeZonePtr = std::unique_ptr<icaltimezone, TimeZoneFree>;

// Makes libical's errors non-fatal (a setting of the whole process that anyone may change).
void PrepareLibical();

// The block's component as libical reads it, or null.
ComponentPtr ParseBlock(const IcsBlock& block);

// The property's TZID parameter, "" when it has none.
std::string TzidOf(icalproperty* property);

// "" when libical read the component (and its children) without an X-LIC-ERROR; else the
// Russian reason, naming the property and its line in the block where libical says which.
std::string ParseProblemOf(icalcomponent* component, const IcsBlock& block);

// Whether libical reads the line, without an X-LIC-ERROR, in an event of its own.
bool LineReadsAlone(const IcsPropertyLine& line);

// A recurrence rule from its text; null when libical cannot read it. Frees what the rule owns.
struct RecurrenceRule {
  icalrecurrencetype Rule;
  bool Valid = false;
  RecurrenceRule() : Rule() {}
  explicit RecurrenceRule(const std::string& text);
  RecurrenceRule(const RecurrenceRule&) = delete;
  RecurrenceRule& operator=(const RecurrenceRule&) = delete;
  ~RecurrenceRule();
};

}  // namespace tarvin

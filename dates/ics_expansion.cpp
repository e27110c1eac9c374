#include "dates/ics_expansion.h"

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "dates/ics_budget.h"
#include "dates/libical_support.h"
#include "dates/rule_cycles.h"
#include "dates/rule_day_filter.h"
#include "dates/rule_periods.h"

namespace tarvin {
namespace {

// A time zone moves a wall clock less than two days, so a timed rule is run two days past
// each end of the range and what falls outside it by the machine's clock is dropped.
constexpr std::int64_t ZoneSlackDays = 2;
// The stop token is asked every so many steps of a rule.
constexpr int StopCheckEvery = 256;
// A step of a rule by the hour, minute or second looks at one day and starts libical afresh
// there: measured at some four times the work of a step of any other rule.
constexpr long DayStepCost = 4;

// Whole days a timed event's length reaches back from its end, for starting its rule early.
std::int64_t LengthDays(const IcsEvent& event) { return (event.Length.Seconds + SecondsPerDay - 1) / SecondsPerDay; }

enum class RuleOutcome { Done, RuleCap, FileCap, Never, Refused };

std::int64_t StepSeconds(const icalrecurrencetype& rule) {
  const std::int64_t interval = std::max<short>(1, rule.interval);
  switch (rule.freq) {
    case ICAL_SECONDLY_RECURRENCE: return interval;
    case ICAL_MINUTELY_RECURRENCE: return interval * 60;
    default: return interval * 3600;
  }
}

// The occurrences an event loses: EXDATEs, EXRULE occurrences and the dates of its overrides,
// held the way they compare with an occurrence of the event.
class Exclusions {
 public:
  Exclusions(IcsZones& zones, const IcsTime& start) : zones_(zones), start_(start) {}

  void Add(IcsTime time) {
    if (start_.Wall.is_date || time.Wall.is_date) {
      days_.insert(DaysOf(time.Wall));
      return;
    }
    // A floating date of a zoned event is meant on the event's own clock.
    if (time.Zone == FloatingZone) time.Zone = start_.Zone;
    if (zones_.IsAbsolute(time)) {
      instants_.insert(zones_.UtcSeconds(time));
    } else {
      walls_.insert(WallSeconds(time.Wall));
    }
  }

  bool Contain(const IcsTime& time) {
    if (!days_.empty() && days_.count(DaysOf(time.Wall))) return true;
    if (time.Wall.is_date) return false;
    if (zones_.IsAbsolute(time)) return instants_.count(zones_.UtcSeconds(time)) != 0;
    return walls_.count(WallSeconds(time.Wall)) != 0;
  }

 private:
  IcsZones& zones_;
  IcsTime start_;
  std::unordered_set<std::int64_t> days_;
  std::unordered_set<std::int64_t> instants_;
  std::unordered_set<std::int64_t> walls_;
};

class Expander {
 public:
  Expander(IcsZones& zones, ImportBudget& budget, IcsFindings& findings)
      : zones_(zones),
        budget_(budget),
        findings_(findings),
        firstDay_(DayNumber(findings.FirstYear(), 1, 1)),
        lastDay_(DayNumber(findings.LastYear(), 12, 31)) {}

  void Run(const std::vector<IcsEvent>& events) {
    const std::vector<const IcsEvent*> chosen = NewestVersions(events);
    const std::unordered_set<const IcsEvent*> counted(chosen.begin(), chosen.end());
    std::multimap<std::string, const IcsEvent*> overridesOf;
    for (const IcsEvent* event : chosen) {
      if (event->RecurrenceId) overridesOf.emplace(event->Uid, event);
    }

    for (const IcsEvent& event : events) {
      budget_.CheckStop();
      if (event.Cancelled || !counted.count(&event)) continue;
      if (event.RecurrenceId) {
        Single(event);
        continue;
      }
      const auto [from, to] = overridesOf.equal_range(event.Uid);
      Series(event, from, to);
    }
  }

 private:
  using OverrideRange = std::multimap<std::string, const IcsEvent*>::const_iterator;

  // Of the versions of one event (one UID, one RECURRENCE-ID or none) the one that counts: the
  // highest SEQUENCE, then the latest DTSTAMP, then the last in the file. Events without a UID
  // are each their own.
  static std::vector<const IcsEvent*> NewestVersions(const std::vector<IcsEvent>& events) {
    std::vector<const IcsEvent*> chosen;
    std::map<std::tuple<std::string, bool, std::int64_t, int>, std::size_t> places;
    for (const IcsEvent& event : events) {
      if (event.Uid.empty()) {
        chosen.push_back(&event);
        continue;
      }
      const std::optional<IcsTime>& id = event.RecurrenceId;
      const auto key = std::make_tuple(event.Uid, id.has_value(), id ? WallSeconds(id->Wall) : 0, id ? id->Zone : 0);
      const auto [place, added] = places.try_emplace(key, chosen.size());
      if (added) {
        chosen.push_back(&event);
        continue;
      }
      const IcsEvent*& kept = chosen[place->second];
      if (std::tie(event.Sequence, event.Stamp) >= std::tie(kept->Sequence, kept->Stamp)) kept = &event;
    }
    return chosen;
  }

  void Warn(const IcsEvent& event, const std::string& reason, int skipped) {
    findings_.AddWarning(event.Name + ": " + reason, skipped);
  }

  void WarnAboutZone(const IcsEvent& event, int zone) {
    if (const std::string warning = zones_.TakeWarning(zone); !warning.empty()) Warn(event, warning, 0);
  }

  // The days an occurrence covers by the machine's clock: an all-day one from its day for its
  // span, a timed one every day it overlaps, its end exclusive.
  void Mark(const IcsTime& occurrence, const IcsLength& length) {
    const CalendarDate day = zones_.LocalDay(occurrence);
    const std::int64_t start = DayNumber(day.Year, day.Month, day.Day);
    std::int64_t last = start + length.SpanDays - 1;
    if (!occurrence.Wall.is_date && length.Seconds > 0) {
      // Whole days of the length move the wall clock; the rest are exact seconds from there.
      const std::int64_t nominal = std::int64_t{length.NominalDays} * SecondsPerDay;
      const IcsTime later{WallFromSeconds(WallSeconds(occurrence.Wall) + nominal, false), occurrence.Zone};
      const CalendarDate end = zones_.LocalDay(later, length.Seconds - nominal - 1);
      last = DayNumber(end.Year, end.Month, end.Day);
    }
    const std::int64_t from = std::max(start, firstDay_);
    const std::int64_t to = std::min(last, lastDay_);
    for (std::int64_t d = from; d <= to; ++d) {
      const CalendarDate marked = DateOfDayNumber(d);
      findings_.MarkDay(marked.Year, marked.Month, marked.Day);
    }
  }

  void Single(const IcsEvent& event) {
    WarnAboutZone(event, event.Start.Zone);
    Mark(event.Start, event.Length);
  }

  void Series(const IcsEvent& event, OverrideRange from, OverrideRange to) {
    WarnAboutZone(event, event.Start.Zone);
    Exclusions exclusions(zones_, event.Start);
    for (const IcsTime& date : event.ExceptionDates) {
      WarnAboutZone(event, date.Zone);
      exclusions.Add(date);
    }
    std::vector<const IcsEvent*> futures;
    for (auto override = from; override != to; ++override) {
      exclusions.Add(*override->second->RecurrenceId);
      if (override->second->ThisAndFuture) futures.push_back(override->second);
    }
    std::sort(futures.begin(), futures.end(), [&](const IcsEvent* first, const IcsEvent* second) {
      return Order(*first->RecurrenceId) < Order(*second->RecurrenceId);
    });
    Reach(event, futures);
    const auto emitLasting = [&](const IcsTime& occurrence, const IcsLength& length) {
      if (exclusions.Contain(occurrence)) return;
      // The last RANGE=THISANDFUTURE override before the occurrence moves it and gives it its length.
      const std::int64_t at = Order(occurrence);
      const auto later = std::find_if(futures.begin(), futures.end(),
                                      [&](const IcsEvent* future) { return Order(*future->RecurrenceId) >= at; });
      if (later == futures.begin()) {
        Mark(occurrence, length);
      } else if (const IcsEvent& future = **std::prev(later); !future.Cancelled) {
        Mark(Shifted(occurrence, Order(future.Start) - Order(*future.RecurrenceId)), future.Length);
      }
    };
    const auto emit = [&](const IcsTime& occurrence) { emitLasting(occurrence, event.Length); };
    for (const std::string& rule : event.ExceptionRules) {
      RunRule(event, rule, [&](const IcsTime& occurrence) { exclusions.Add(occurrence); });
    }
    emit(event.Start);
    for (IcsTime date : event.Dates) {
      WarnAboutZone(event, date.Zone);
      if (date.Zone == FloatingZone && !date.Wall.is_date) date.Zone = event.Start.Zone;
      emit(date);
    }
    for (IcsPeriodDate period : event.PeriodDates) {
      WarnAboutZone(event, period.Start.Zone);
      if (period.Start.Zone == FloatingZone) period.Start.Zone = event.Start.Zone;
      emitLasting(period.Start, period.Length);
    }
    for (const std::string& rule : event.Rules) RunRule(event, rule, emit);
  }

  // Where a time stands among the others of its series: its instant where it has one, else its
  // wall clock (a date at its midnight).
  std::int64_t Order(const IcsTime& time) {
    return zones_.IsAbsolute(time) ? zones_.UtcSeconds(time) : WallSeconds(time.Wall);
  }

  // The occurrence moved by `seconds`: an instant stays one, a date stays a date.
  IcsTime Shifted(const IcsTime& occurrence, std::int64_t seconds) {
    if (zones_.IsAbsolute(occurrence))
      return {WallFromSeconds(zones_.UtcSeconds(occurrence) + seconds, false), UtcZone};
    const bool date = occurrence.Wall.is_date != 0;
    return {WallFromSeconds(WallSeconds(occurrence.Wall) + seconds, date), occurrence.Zone};
  }

  // How far the series' rules must run past the range each way for what its THISANDFUTURE
  // overrides move into it: their shifts and their lengths, up to a century.
  void Reach(const IcsEvent& event, const std::vector<const IcsEvent*>& futures) {
    constexpr std::int64_t MaxReachDays = 36525;
    reachBefore_ = 0;
    reachAfter_ = 0;
    for (const IcsEvent* future : futures) {
      const std::int64_t shiftDays = (Order(future->Start) - Order(*future->RecurrenceId)) / SecondsPerDay;
      const std::int64_t longer = std::max<std::int64_t>(0, LengthDays(*future) - LengthDays(event)) +
                                  std::max(0, future->Length.SpanDays - event.Length.SpanDays);
      reachBefore_ = std::min(MaxReachDays, std::max(reachBefore_, shiftDays + 1 + longer));
      reachAfter_ = std::min(MaxReachDays, std::max(reachAfter_, 1 - shiftDays));
    }
  }

  // Runs one rule and says what cut it.
  void RunRule(const IcsEvent& event, const std::string& text, const std::function<void(const IcsTime&)>& emit) {
    const std::string what = "правило повторения " + ShortRule(text);
    switch (Expand(event, text, emit)) {
      case RuleOutcome::Done: return;
      case RuleOutcome::RuleCap:
        Warn(event,
             what + " дало больше " + std::to_string(budget_.Limits().MaxIterationsPerRule) +
                 " повторений — учтены первые",
             1);
        return;
      case RuleOutcome::FileCap:
        Warn(event,
             "в файле больше " + std::to_string(budget_.Limits().MaxIterationsPerFile) +
                 " повторений — повторения этого события учтены не все",
             1);
        return;
      case RuleOutcome::Never: Warn(event, what + " не даёт ни одной даты — учтена только DTSTART", 1); return;
      case RuleOutcome::Refused: Warn(event, what + " не поддерживается — учтена только DTSTART", 1); return;
    }
  }

  static std::string ShortRule(const std::string& text) {
    constexpr std::size_t MaxShown = 60;
    return "«" + (text.size() <= MaxShown ? text : text.substr(0, MaxShown) + "…") + "»";
  }

  bool CanEverOccur(const std::string& text, const RuleDayFilter& filter) {
    const auto [place, added] = feasible_.try_emplace(text, false);
    if (added) place->second = filter.CanEverOccur();
    return place->second;
  }

  // Counts one step of a rule against the rule's and the file's shares; `cost` is what the step
  // weighs against the file's share.
  RuleOutcome Step(int& steps, long cost) {
    if (++steps % StopCheckEvery == 0) budget_.CheckStop();
    if (steps > budget_.Limits().MaxIterationsPerRule) return RuleOutcome::RuleCap;
    if (!budget_.TakeIterations(cost)) return RuleOutcome::FileCap;
    return RuleOutcome::Done;
  }

  RuleOutcome Expand(const IcsEvent& event, const std::string& text, const std::function<void(const IcsTime&)>& emit) {
    RecurrenceRule rule(text);
    if (!rule.Valid || rule.Rule.rscale) return RuleOutcome::Refused;
    const RuleDayFilter filter(rule.Rule);
    if (!CanEverOccur(text, filter)) return RuleOutcome::Never;
    const bool subDaily = rule.Rule.freq < ICAL_DAILY_RECURRENCE;
    if (!PickWithinInterval(rule.Rule, event.Start.Wall)) return RuleOutcome::Never;
    // A count has to be run from DTSTART; with days picked out libical may search months of
    // seconds between two of them in one call.
    if (subDaily && rule.Rule.count > 0 && filter.HasDayParts()) return RuleOutcome::Refused;

    const bool timed = !event.Start.Wall.is_date;
    const std::int64_t firstDay =
        firstDay_ - reachBefore_ - (timed ? ZoneSlackDays + LengthDays(event) : event.Length.SpanDays - 1);
    const std::int64_t lastDay = lastDay_ + reachAfter_ + (timed ? ZoneSlackDays : 0);
    const std::int64_t windowEnd = (lastDay + 1) * SecondsPerDay - 1;
    LimitUntil(rule.Rule, event, windowEnd);
    if (subDaily && rule.Rule.count == 0) return ExpandByDays(event, rule.Rule, filter, firstDay, emit);

    // Once the file's share is used up, a rule costs no set-up of libical either.
    if (budget_.Exhausted()) return RuleOutcome::FileCap;
    if (RulePeriods::Handles(rule.Rule)) return ExpandByPeriods(event, rule.Rule, firstDay, windowEnd, emit);

    icaltimetype start = event.Start.Wall;
    int cycles = CyclesBack(lastDay);
    if (cycles > 0 && rule.Rule.count == 0) start = AdvancedStart(rule.Rule, start, firstDay);
    if (start.year - cycles * YearsPerCycle < MinYear) cycles = 0;
    start = MovedCycles(start, -cycles);
    rule.Rule.until = MovedCycles(rule.Rule.until, -cycles);
    const std::int64_t moved = cycles * DaysPerCycle;
    icalerror_clear_errno();
    IteratorPtr iterator(icalrecur_iterator_new(rule.Rule, start));
    if (!iterator) return RuleOutcome::Never;
    // libical refuses a later start for a rule with COUNT, and gives wrong days for one by the
    // hour with a long interval: those run from DTSTART.
    if (!subDaily && rule.Rule.count == 0 && DaysOf(start) < firstDay - moved) {
      icaltimetype from = WallFromDays(firstDay - moved);
      from.is_date = start.is_date;
      icalerror_clear_errno();
      if (!icalrecur_iterator_set_start(iterator.get(), from)) iterator.reset(icalrecur_iterator_new(rule.Rule, start));
      if (!iterator) return RuleOutcome::Never;
    }
    const std::int64_t windowStart = (firstDay - moved) * SecondsPerDay;
    int steps = 0;
    for (;;) {
      if (const RuleOutcome outcome = Step(steps, 1); outcome != RuleOutcome::Done) return outcome;
      const icaltimetype next = icalrecur_iterator_next(iterator.get());
      if (icaltime_is_null_time(next) || !IsValidWall(next)) return RuleOutcome::Done;
      const std::int64_t at = WallSeconds(next);
      if (at > windowEnd - moved * SecondsPerDay) return RuleOutcome::Done;
      if (at >= windowStart) emit(Occurrence(event, MovedCycles(next, cycles)));
    }
  }

  // A rule libical gets wrong, interval by interval; `rule` has its UNTIL within the window.
  RuleOutcome ExpandByPeriods(const IcsEvent& event, const icalrecurrencetype& rule, std::int64_t firstDay,
                              std::int64_t windowEnd, const std::function<void(const IcsTime&)>& emit) {
    RulePeriods periods(rule, event.Start.Wall);
    if (rule.count == 0) periods.SkipTo(firstDay);
    const std::int64_t windowStart = firstDay * SecondsPerDay;
    std::vector<icaltimetype> occurrences;
    int steps = 0;
    for (;;) {
      if (const RuleOutcome outcome = Step(steps, 1); outcome != RuleOutcome::Done) return outcome;
      if (!periods.Next(occurrences)) return RuleOutcome::Done;
      for (const icaltimetype& next : occurrences) {
        const std::int64_t at = WallSeconds(next);
        if (at > windowEnd) return RuleOutcome::Done;
        if (at >= windowStart) emit(Occurrence(event, next));
      }
    }
  }

  static IcsTime Occurrence(const IcsEvent& event, icaltimetype wall) {
    wall.zone = nullptr;
    wall.is_date = event.Start.Wall.is_date;
    return {wall, event.Start.Zone};
  }

  // A UTC UNTIL is an instant: the rule runs on the event's wall clock, so it is turned into
  // that clock's time at the instant (the last occurrence's own start, as calendar programs
  // write it). A DATE UNTIL or a floating one is compared as written. Then UNTIL no later than
  // the window, since it is what stops libical's search for the next day (a rule by the second
  // that never matches searches for centuries).
  void LimitUntil(icalrecurrencetype& rule, const IcsEvent& event, std::int64_t windowEnd) {
    if (!icaltime_is_null_time(rule.until)) {
      if (icaltime_is_utc(rule.until) && !rule.until.is_date && zones_.IsAbsolute(event.Start)) {
        rule.until = zones_.WallIn(WallSeconds(rule.until), event.Start.Zone);
      }
      rule.until.zone = nullptr;
      const std::int64_t until = WallSeconds(rule.until) + (rule.until.is_date ? SecondsPerDay - 1 : 0);
      if (until <= windowEnd) return;
    }
    rule.until = WallFromSeconds(windowEnd, event.Start.Wall.is_date != 0);
  }

  // A rule by the hour, minute or second, day by day: the first occurrence of each day the rule
  // can fall on, and for a zoned event the first one after the machine's midnight within that
  // day. libical is started on the rule's own grid at the day and stopped at its end.
  RuleOutcome ExpandByDays(const IcsEvent& event, icalrecurrencetype& rule, const RuleDayFilter& filter,
                           std::int64_t firstDay, const std::function<void(const IcsTime&)>& emit) {
    const std::int64_t start = WallSeconds(event.Start.Wall);
    const std::int64_t step = StepSeconds(rule);
    const std::int64_t until = WallSeconds(rule.until);
    const bool absolute = zones_.IsAbsolute(event.Start);
    int steps = 0;
    const auto firstFrom = [&](std::int64_t from, std::int64_t dayEnd) -> std::optional<icaltimetype> {
      const std::int64_t k = from <= start ? 0 : (from - start + step - 1) / step;
      const std::int64_t gridStart = start + k * step;
      if (gridStart > dayEnd) return std::nullopt;
      const int cycles = CyclesBack(dayEnd / SecondsPerDay);
      icalrecurrencetype dayRule = rule;
      dayRule.until = MovedCycles(WallFromSeconds(dayEnd, false), -cycles);
      icalerror_clear_errno();
      const IteratorPtr iterator(
          icalrecur_iterator_new(dayRule, MovedCycles(WallFromSeconds(gridStart, false), -cycles)));
      if (!iterator) return std::nullopt;
      const icaltimetype next = icalrecur_iterator_next(iterator.get());
      if (icaltime_is_null_time(next) || !IsValidWall(next)) return std::nullopt;
      const icaltimetype moved = MovedCycles(next, cycles);
      if (WallSeconds(moved) > dayEnd) return std::nullopt;
      return moved;
    };
    for (std::int64_t day = std::max(firstDay, DaysOf(event.Start.Wall)); day * SecondsPerDay <= until; ++day) {
      if (const RuleOutcome outcome = Step(steps, DayStepCost); outcome != RuleOutcome::Done) return outcome;
      const CalendarDate civil = DateOfDayNumber(day);
      if (filter.HasDayParts() && !filter.Admits(civil.Year, civil.Month, civil.Day)) continue;
      const std::int64_t dayEnd = std::min(until, (day + 1) * SecondsPerDay - 1);
      const std::optional<icaltimetype> first = firstFrom(day * SecondsPerDay, dayEnd);
      if (!first) continue;
      const IcsTime occurrence = Occurrence(event, *first);
      emit(occurrence);
      if (!absolute) continue;
      const CalendarDate local = zones_.LocalDay(occurrence);
      const std::int64_t nextMidnight = IcsZones::LocalMidnight(DayNumber(local.Year, local.Month, local.Day) + 1);
      const std::int64_t boundary = WallSeconds(zones_.WallIn(nextMidnight, event.Start.Zone));
      if (boundary <= WallSeconds(*first) || boundary > dayEnd) continue;
      if (const std::optional<icaltimetype> later = firstFrom(boundary, dayEnd)) emit(Occurrence(event, *later));
    }
    return RuleOutcome::Done;
  }

  IcsZones& zones_;
  ImportBudget& budget_;
  IcsFindings& findings_;
  const std::int64_t firstDay_;
  const std::int64_t lastDay_;
  std::unordered_map<std::string, bool> feasible_;
  // Days the rules of the series at hand run past the range before and after it.
  std::int64_t reachBefore_ = 0;
  std::int64_t reachAfter_ = 0;
};

}  // namespace

IcsFindings ExpandIcsEvents(const std::vector<IcsEvent>& events, IcsZones& zones, ImportBudget& budget,
                            IcsFindings findings) {
  Expander(zones, budget, findings).Run(events);
  return findings;
}

}  // namespace tarvin

// Undo and redo for the window: each step that changed the calendar is kept as the state before
// and after it, with a name the menu "Правка" shows. The state is small, so whole snapshots are
// simpler and surer than reversing each command.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <utility>

#include "model/calendar_model.h"

namespace tarvin {

// The steps of any state that whole snapshots can put back. A step that changed nothing but
// the selection is not a step: `SameApartFromSelection(before, after)`, found beside the state's
// type, tells.
template <typename State>
class StepHistory {
 public:
  // Steps kept for undo; the oldest go first when there are more.
  static constexpr std::size_t DefaultDepth = 1000;

  explicit StepHistory(std::size_t depth = DefaultDepth) : depth_(depth == 0 ? 1 : depth) {}

  // Keeps a step from `before` to `after` and drops every step that was undone; false, and
  // nothing kept, for a step that is none.
  bool Record(std::string name, const State& before, const State& after) {
    if (SameApartFromSelection(before, after)) return false;
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
    steps_.push_back({std::move(name), before, after});
    if (steps_.size() > depth_) steps_.pop_front();
    done_ = steps_.size();
    return true;
  }

  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < steps_.size(); }
  // The names of the step Undo and Redo would take back or do again; empty when there is none.
  std::string UndoName() const { return CanUndo() ? steps_[done_ - 1].Name : std::string(); }
  std::string RedoName() const { return CanRedo() ? steps_[done_].Name : std::string(); }
  std::size_t UndoCount() const { return done_; }

  // The state before the last step done, or after the next step undone, to be put back; null,
  // and nothing moves, when there is no such step.
  const State* Undo() {
    if (!CanUndo()) return nullptr;
    --done_;
    return &steps_[done_].Before;
  }
  const State* Redo() {
    if (!CanRedo()) return nullptr;
    return &steps_[done_++].After;
  }

 private:
  struct Step {
    std::string Name;
    State Before;
    State After;
  };

  std::size_t depth_;
  std::deque<Step> steps_;
  std::size_t done_ = 0;  // steps_[0, done_) are done, the rest undone
};

// Whether two states show the same calendar, whichever day is selected.
bool SameApartFromSelection(CalendarSnapshot first, CalendarSnapshot second);

// The calendar's own steps, put back onto its model.
class EditHistory : public StepHistory<CalendarSnapshot> {
 public:
  using StepHistory::StepHistory;
  void Undo(CalendarModel& model) {
    if (const CalendarSnapshot* state = StepHistory::Undo()) model.Restore(*state);
  }
  void Redo(CalendarModel& model) {
    if (const CalendarSnapshot* state = StepHistory::Redo()) model.Restore(*state);
  }
};

// What "Отменить" and "Повторить" read, in the window's menu "Правка" and on the page's buttons:
// the verb alone when there is no step, else with the step, "Отменить: цвет «фон цифр»".
inline constexpr const char* UndoVerb = "Отменить";
inline constexpr const char* RedoVerb = "Повторить";
std::string EditCaption(const char* verb, bool can, const std::string& step);

// What the menu "Правка" calls each kind of step ("Отменить: цвет «фон цифр»").
std::string RoleColorStepName(ColorRole role);
// A navigation, named by the month it reached: "переход к месяцу Январь 2027".
std::string MonthStepName(const CalendarModel& reached);
// A step on the selected date, "цвет фона даты 5"; `what` tells what changed.
std::string SelectedDateStepName(const CalendarModel& model, const std::string& what);

inline constexpr const char* ResetAllMarksStepName = "сброс всех пометок";
inline constexpr const char* LoadColorsStepName = "загрузка цветов";
inline constexpr const char* LoadMarksStepName = "загрузка пометок календаря";
inline constexpr const char* PublicHolidaysStepName = "отметка праздников";
inline constexpr const char* NoPublicHolidaysStepName = "снятие отметки праздников";
inline constexpr const char* CalendarDatesStepName = "отметка дат из календаря";
inline constexpr const char* NoCalendarDatesStepName = "снятие отметки дат из календаря";
inline constexpr const char* LinkStepName = "переход по ссылке";
inline constexpr const char* FitColorsStepName = "подгонка цветов под телефон";

}  // namespace tarvin

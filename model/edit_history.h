// Undo and redo for the window: each step that changed the calendar is kept as the state before
// and after it, with a name the menu "Правка" shows. The state is small, so whole snapshots are
// simpler and surer than reversing each command.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "model/calendar_model.h"

namespace tarvin {

class EditHistory {
 public:
  // Steps kept for undo; the oldest go first when there are more.
  static constexpr std::size_t DefaultDepth = 1000;

  explicit EditHistory(std::size_t depth = DefaultDepth);

  // Keeps a step from `before` to `after` and drops every step that was undone. A step that
  // changed nothing but the selection is not a step: nothing is kept and false comes back.
  bool Record(std::string name, const CalendarSnapshot& before, const CalendarSnapshot& after);

  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < steps_.size(); }
  // The names of the step Undo and Redo would take back or do again; empty when there is none.
  std::string UndoName() const;
  std::string RedoName() const;
  std::size_t UndoCount() const { return done_; }

  // The model as it was before the last step done, or after the next step undone; nothing
  // happens when there is no such step.
  void Undo(CalendarModel& model);
  void Redo(CalendarModel& model);

 private:
  struct Step {
    std::string Name;
    CalendarSnapshot Before;
    CalendarSnapshot After;
  };

  std::size_t depth_;
  std::deque<Step> steps_;
  std::size_t done_ = 0;  // steps_[0, done_) are done, the rest undone
};

// Whether two states show the same calendar, whichever day is selected.
bool SameApartFromSelection(CalendarSnapshot first, CalendarSnapshot second);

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
inline constexpr const char* CalendarDatesStepName = "отметка дат из календаря";
inline constexpr const char* FitColorsStepName = "подгонка цветов под телефон";

}  // namespace tarvin

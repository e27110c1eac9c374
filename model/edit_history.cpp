#include "model/edit_history.h"

#include <utility>

namespace tarvin {

EditHistory::EditHistory(std::size_t depth) : depth_(depth == 0 ? 1 : depth) {}

bool EditHistory::Record(std::string name, const CalendarSnapshot& before, const CalendarSnapshot& after) {
  if (SameApartFromSelection(before, after)) return false;
  steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
  steps_.push_back({std::move(name), before, after});
  if (steps_.size() > depth_) steps_.pop_front();
  done_ = steps_.size();
  return true;
}

std::string EditHistory::UndoName() const { return CanUndo() ? steps_[done_ - 1].Name : std::string(); }

std::string EditHistory::RedoName() const { return CanRedo() ? steps_[done_].Name : std::string(); }

void EditHistory::Undo(CalendarModel& model) {
  if (!CanUndo()) return;
  --done_;
  model.Restore(steps_[done_].Before);
}

void EditHistory::Redo(CalendarModel& model) {
  if (!CanRedo()) return;
  model.Restore(steps_[done_].After);
  ++done_;
}

bool SameApartFromSelection(CalendarSnapshot first, CalendarSnapshot second) {
  for (CalendarSnapshot* snapshot : {&first, &second}) {
    snapshot->State.Day = 0;
    for (int n = 1; n <= DayCellCount; ++n) snapshot->Grid.Cell(n).Selected = false;
  }
  return first == second;
}

std::string RoleColorStepName(ColorRole role) { return std::string("цвет «") + RoleCaption(role) + "»"; }

std::string MonthStepName(const CalendarModel& reached) { return "переход к месяцу " + reached.Title(); }

std::string SelectedDateStepName(const CalendarModel& model, const std::string& what) {
  const int cell = model.FindSelectedCell();
  if (cell == 0) return what;
  return what + " даты " + model.Cell(cell).Text;
}

}  // namespace tarvin

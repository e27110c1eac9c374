#include "model/commands.h"

#include <initializer_list>

namespace tarvin {
namespace {

// Paints one colour into every cell of a kind: the 36 weekday cells or the 6 Sunday cells.
template <typename Apply>
void ForCells(CalendarModel& model, bool sundays, Apply apply) {
  for (int n = 1; n <= DayCellCount; ++n) {
    if (IsSundayCell(n) == sundays) apply(model.Cell(n));
  }
}

std::string JoinLines(std::initializer_list<const char*> lines) {
  std::string text;
  bool first = true;
  for (const char* line : lines) {
    if (!first) text += "\r\n";
    text += line;
    first = false;
  }
  return text;
}

}  // namespace

void ChangeRoleColor(CalendarModel& model, UserDialogs& dialogs, ColorRole role) {
  const TColor color = dialogs.PickColor(model.RoleColor(role));
  model.SetRoleColor(role, color);
  constexpr int sundayRow = DaysInWeek;
  switch (role) {
    case ColorRole::DigitColor:
      ForCells(model, false, [color](DayCell& cell) { cell.TextColor = color; });
      break;
    case ColorRole::DayBackColor:
      ForCells(model, false, [color](DayCell& cell) { cell.BackColor = color; });
      break;
    case ColorRole::CalendarBackColor:
      model.SetGridBackColor(color);
      break;
    case ColorRole::MonthYearColor:
      break;
    case ColorRole::WeekdayNameColor:
      for (int row = 1; row < sundayRow; ++row) model.NameCell(row).TextColor = color;
      break;
    case ColorRole::WeekdayBackColor:
      for (int row = 1; row < sundayRow; ++row) model.NameCell(row).BackColor = color;
      break;
    case ColorRole::SundayColor:
      model.NameCell(sundayRow).TextColor = color;
      ForCells(model, true, [color](DayCell& cell) { cell.TextColor = color; });
      break;
    case ColorRole::SundayBackColor:
      model.NameCell(sundayRow).BackColor = color;
      ForCells(model, true, [color](DayCell& cell) { cell.BackColor = color; });
      break;
  }
}

void ChangeSelectedBackColor(CalendarModel& model, UserDialogs& dialogs) {
  const int cell = model.FindSelectedCell();
  if (cell == 0) return dialogs.ShowMessage(NoDateSelectedMessage);
  model.Cell(cell).BackColor = dialogs.PickColor(model.Cell(cell).BackColor);
}

void ChangeSelectedTextColor(CalendarModel& model, UserDialogs& dialogs) {
  const int cell = model.FindSelectedCell();
  if (cell == 0) return dialogs.ShowMessage(NoDateSelectedMessage);
  model.Cell(cell).TextColor = dialogs.PickColor(model.Cell(cell).TextColor);
}

void ResetSelectedMark(CalendarModel& model, UserDialogs& dialogs) {
  const int cell = model.FindSelectedCell();
  if (cell == 0) return dialogs.ShowMessage(NoDateSelectedMessage);
  model.Cell(cell).BackColor = model.SchemeBackColor(cell);
  model.Cell(cell).TextColor = model.SchemeTextColor(cell);
}

void ResetAllMarks(CalendarModel& model) { model.resetpanelscolors(); }

void MarkDaysInWeekendColors(CalendarModel& model, std::span<const int> days) {
  const int length = DaysInMonth(model.State().Year, model.State().Month);
  for (const int day : days) {
    if (day < 1 || day > length) continue;
    const int n = model.CellOfDayShown(day);
    DayCell& cell = model.Cell(n);
    if (cell.BackColor != model.SchemeBackColor(n) || cell.TextColor != model.SchemeTextColor(n)) continue;
    cell.BackColor = model.RoleColor(ColorRole::SundayBackColor);
    cell.TextColor = model.RoleColor(ColorRole::SundayColor);
  }
}

std::string HelpText() {
  return JoinLines({"Работа с программой:", "", "1. Выберите месяц и год", "2. Измените цвета, если нужно...",
                    "3. Нажмите кнопку \"Сгенерировать\"", "4. Нажмите кнопку \"Сохранить GIF\"",
                    "5. Перешлите картинку на телефон.", "6. Все!"});
}

std::string AboutText() {
  return JoinLines({"Программа генерирует календарь специально", "для использования в сотовом телефоне",
                    "Sony Ericsson T300 в качестве фона", "",
                    "Отзывы и пожелания: раздел задач проекта «Тарвин»", "",
                    "< посвящается моей любимой девушке >"});
}

}  // namespace tarvin

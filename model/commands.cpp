/*
 * Carries out the window's colour and date-marking commands on a CalendarModel, asking the person
 * through UserDialogs. A role colour change walks RolePaints and paints every matching day cell,
 * weekday-name cell or the grid in the new colour. The selected-date commands find the selected
 * cell first and stop with a message when there is none. Holiday marking gives the listed days the
 * weekend colours unless a cell already carries a mark.
 */
#include "model/commands.h"

#include <initializer_list>

#include "model/role_paint.h"

namespace tarvin {
namespace {

// Text gives the cell's TextColor and any other layer its BackColor; Paint writes the colour
// through this reference.
TColor& LayerOf(DayCell& cell, PaintedLayer layer) {
  return layer == PaintedLayer::Text ? cell.TextColor : cell.BackColor;
}
TColor& LayerOf(WeekdayNameCell& cell, PaintedLayer layer) {
  return layer == PaintedLayer::Text ? cell.TextColor : cell.BackColor;
}

// Gives an element's layer the colour: its day cells, its name cells or the grid. The month and
// year have no element on screen; the picture takes their role's colour itself.
void Paint(CalendarModel& model, const RolePaint& paint, TColor color) {
  // Every cell 1..42 and every name row 1..7 is checked, so an element spread over several cells
  // takes the colour in each of them.
  for (int n = 1; n <= DayCellCount; ++n) {
    if (ElementOfCell(n) == paint.Element) LayerOf(model.Cell(n), paint.Layer) = color;
  }
  for (int row = 1; row <= DaysInWeek; ++row) {
    if (ElementOfNameRow(row) == paint.Element) LayerOf(model.NameCell(row), paint.Layer) = color;
  }
  if (paint.Element == Painted::Grid) model.SetGridBackColor(color);
}

// CR LF goes only between lines, so {"a", "", "b"} gives "a\r\n\r\nb" and an empty list gives an
// empty string.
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
  // PickColor gives the preset back on Cancel, so the role is set to its own colour again and the
  // painting below still runs.
  const TColor color = dialogs.PickColor(model.RoleColor(role));
  model.SetRoleColor(role, color);
  for (const RolePaint& paint : RolePaints) {
    if (paint.Role == role) Paint(model, paint, color);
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
  // Puts back the colours the scheme gives this cell, which removes its mark.
  model.Cell(cell).BackColor = model.SchemeBackColor(cell);
  model.Cell(cell).TextColor = model.SchemeTextColor(cell);
}

void ResetAllMarks(CalendarModel& model) { model.resetpanelscolors(); }

void MarkDaysInWeekendColors(CalendarModel& model, std::span<const int> days) {
  // The month's length bounds the days: for April it is 30, so a 31 in the list is passed over.
  const int length = DaysInMonth(model.State().Year, model.State().Month);
  for (const int day : days) {
    if (day < 1 || day > length) continue;
    const int n = model.CellOfDayShown(day);
    if (model.IsMarked(n)) continue;
    DayCell& cell = model.Cell(n);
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
                    "Sony Ericsson T300 в качестве фона", "", "Отзывы и пожелания: раздел задач проекта «Тарвин»", "",
                    "< посвящается моей любимой девушке >"});
}

}  // namespace tarvin

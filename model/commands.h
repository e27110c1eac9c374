// The logic behind the window's colour and date-marking commands and its help texts. Each
// function is what one handler does; the window only calls it and repaints from the model.
#pragma once

#include <span>
#include <string>

#include "model/calendar_model.h"
#include "model/environment.h"

namespace tarvin {

// The eight role buttons: the colour dialog with the role's colour as preset, then the role and
// every element that previews it take the colour. Cancel gives the preset back, so marks of
// the role's kind are removed all the same.
void ChangeRoleColor(CalendarModel& model, UserDialogs& dialogs, ColorRole role);

// "Пометка дат": background or text colour of the selected date, reset of that date, reset of
// all marks. Without a selected date the first three show "Не выбрана дата!".
void ChangeSelectedBackColor(CalendarModel& model, UserDialogs& dialogs);
void ChangeSelectedTextColor(CalendarModel& model, UserDialogs& dialogs);
void ResetSelectedMark(CalendarModel& model, UserDialogs& dialogs);
void ResetAllMarks(CalendarModel& model);

// "Отметить праздники" and the dates of a calendar file: each given day of the month shown takes
// the weekend colours (SundayBackColor behind, SundayColor on top), so it looks like a Sunday. A
// cell that already carries a mark, in either colour, keeps it: an explicit mark always wins.
// Days the month does not have are passed over; nothing else changes.
void MarkDaysInWeekendColors(CalendarModel& model, std::span<const int> days);

inline constexpr const char* NoDateSelectedMessage = "Не выбрана дата!";

// "Как пользоваться?" and "О программе": lines joined by CR LF, no break after the last.
std::string HelpText();
std::string AboutText();

}  // namespace tarvin

// The four settings items of the menu "Цвета...": save and load the colour scheme, save and
// load the date marks, each through the window's file dialog. Cancel changes nothing.
#pragma once

#include <string>

#include "model/calendar_model.h"
#include "model/environment.h"

namespace tarvin {

inline constexpr const char* ColorSchemeFileName = "цвета.tvc";
inline constexpr const char* DateMarksFilePattern = "*.tvd";
inline constexpr const char* DateMarksExtension = ".tvd";

// The name a marks file is suggested under: the month's full name, "Февраль.tvd".
std::string DateMarksFileName(int month);

// "Сохранить цвета" (N2Click): SaveDialog1 suggesting "цвета.tvc".
void SaveColorsCommand(CalendarModel& model, UserDialogs& dialogs);
// "Загрузить цвета" (N3Click): OpenDialog1 suggesting "цвета.tvc".
void LoadColorsCommand(CalendarModel& model, UserDialogs& dialogs);
// "Сохранить пометки календаря" (N4Click): SaveDialog1 suggesting the month's full name + ".tvd".
void SaveMarksCommand(CalendarModel& model, UserDialogs& dialogs);
// "Загрузить пометки календаря" (N5Click): OpenDialog1 with the pattern "*.tvd".
void LoadMarksCommand(CalendarModel& model, UserDialogs& dialogs);

}  // namespace tarvin

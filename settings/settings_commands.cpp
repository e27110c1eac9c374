/*
 * Each command asks the dialogs for a path and hands it to the matching settings-file function.
 * When the dialog returns no path, the model is left alone. The colour commands suggest one fixed
 * name. For marks, saving suggests a name built from the month shown, while loading offers only
 * the "*.tvd" pattern.
 */
#include "settings/settings_commands.h"

#include "model/dialog_options.h"
#include "model/month_names.h"
#include "settings/color_scheme_file.h"
#include "settings/date_marks_file.h"

namespace tarvin {

// The name comes from MonthName, with ".tvd" joined directly behind it and no separator.
std::string DateMarksFileName(int month) { return std::string(MonthName(month)) + DateMarksExtension; }

void SaveColorsCommand(CalendarModel& model, UserDialogs& dialogs) {
  if (const auto path = dialogs.RunSaveDialog(SaveDialog1(ColorSchemeFileName))) SaveColorScheme(model, *path);
}

void LoadColorsCommand(CalendarModel& model, UserDialogs& dialogs) {
  if (const auto path = dialogs.RunOpenDialog(OpenDialog1(ColorSchemeFileName))) LoadColorScheme(model, *path);
}

void SaveMarksCommand(CalendarModel& model, UserDialogs& dialogs) {
  const std::string suggested = DateMarksFileName(model.State().Month);
  if (const auto path = dialogs.RunSaveDialog(SaveDialog1(suggested))) SaveDateMarks(model, *path);
}

void LoadMarksCommand(CalendarModel& model, UserDialogs& dialogs) {
  if (const auto path = dialogs.RunOpenDialog(OpenDialog1(DateMarksFilePattern))) LoadDateMarks(model, *path);
}

}  // namespace tarvin

// The date marks file (.tvd): the month shown (section "date", key "month") and, per day, the
// cell colours that differ from their role colours (sections "backcolors" and "fontcolors",
// keys "bcolorDAY<d>" and "fcolorDAY<d>"). The year is not recorded.
#pragma once

#include <string>
#include <string_view>

#include "model/calendar_model.h"

namespace tarvin {

// The file's text for the month shown: its month and the marks of its days, lines ended with CR
// LF, as SaveDateMarks writes it.
std::string DateMarksText(const CalendarModel& model);

// LoadDateMarks and ReadDateMarksMonth over a file's text, whatever bytes it holds.
void LoadDateMarksText(CalendarModel& model, std::string_view text);
int DateMarksTextMonth(std::string_view text, int defaultMonth);

// Replaces the file (UTF-8 path) with the month and the marks of the days of the month shown,
// in day order; a section is written only when it gets a key. Throws EIniFileException
// "Unable to write to %s"; the old file is then untouched.
void SaveDateMarks(const CalendarModel& model, const std::string& path);

// Shows day 1 of the recorded month in the year shown (the month shown when the file records
// none), drops every mark and puts the file's marks on the days of that month. A month that is
// no integer throws EConvertError "'%s' is not a valid integer value", one outside 1..12
// "Invalid argument to date encode", both before anything changes. A colour that cannot be read
// throws at its day: the month is shown, the colours read before it are applied.
void LoadDateMarks(CalendarModel& model, const std::string& path);

// The month a marks file records (defaultMonth when it records none), read and refused exactly
// as LoadDateMarks does.
int ReadDateMarksMonth(const std::string& path, int defaultMonth);

}  // namespace tarvin

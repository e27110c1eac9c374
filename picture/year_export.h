// A year of wallpapers in one step: the twelve months of a year composed in one colour scheme,
// each with its own date marks where it has them and then the days of the date sources in the
// weekend colours, encoded as "Сохранить GIF" encodes (or in another output format) and written
// under their suggested names. The window's "Сохранить год в GIF..." and tarvin-cli both take
// this road, so their files agree.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/calendar_model.h"
#include "model/date_source.h"
#include "model/environment.h"
#include "picture/background_picture.h"
#include "picture/calendar_background.h"
#include "picture/calendar_picture.h"
#include "picture/compose_picture.h"
#include "picture/gif_color_report.h"
#include "picture/gif_export.h"
#include "picture/month_background.h"
#include "picture/output_formats.h"
#include "picture/picture_target.h"

namespace tarvin {

// The colours of the 42 day cells of one month as the grid shows them, its date marks included.
struct MonthMarks {
  std::array<TColor, DayCellCount> BackColors{};
  std::array<TColor, DayCellCount> TextColors{};
  friend bool operator==(const MonthMarks&, const MonthMarks&) = default;
};

MonthMarks MarksOfMonthShown(const CalendarModel& model);

// How each month's file is made from its picture.
struct ExportSettings {
  // The layout drawn, and the display the colour report judges readability on (the T300's
  // unless another phone, or a size without a known display, is chosen).
  PictureTarget Target;
  OutputFormat Format = GifFormat;
  // The reduction asked for; the window asks for none, and its GIFs get the module defaults.
  std::optional<GifReductionOptions> Reduction;
  // Whether each file also says what its colour table does to the month's text/background pairs.
  bool ReportColors = false;
  // Every file holds the picture as the target's display shows the GIF.
  bool ShownOnDisplay = false;
  friend bool operator==(const ExportSettings&, const ExportSettings&) = default;
};

// One month's wallpaper: its colour scheme, its own date marks if it has them, the date
// sources whose days are marked after them, how its file is made, and the picture behind it.
struct MonthExport {
  int Year = 0;
  int Month = 1;
  ColorScheme Scheme;
  std::optional<MonthMarks> Marks;
  std::vector<const DateSource*> Sources;  // borrowed
  ExportSettings Settings;
  MonthBackground Background;
};

// The twelve months of a year in one scheme, each with its own marks where it has them.
struct YearExport {
  int Year = 0;
  ColorScheme Scheme;
  std::map<int, MonthMarks> Marks;         // by month 1..12, for the months that have their own
  std::vector<const DateSource*> Sources;  // borrowed; their days are marked after the marks
  ExportSettings Settings;
  CalendarBackground Background;

  // Month 1..12 of the year with the marks it has.
  MonthExport MonthOf(int month) const;
};

// The reduction a month's GIF is made with: the one asked for, else the default, which is the
// display's for a month with a picture behind the calendar and the module's (the 216-colour cube)
// for any other. The display reduction is given the target's display when it names none. The
// file, its colour report and the picture as the display shows it all take this one.
GifReductionOptions ReductionOf(const MonthExport& month);
GifReductionOptions DefaultReduction(const MonthExport& month);

// Puts the month on `model` as the export draws it: the month shown with nothing selected, the
// scheme's colours, the month's own marks, then the sources' days. Without marks and sources
// "Сгенерировать" then draws exactly the window's picture of the month in that scheme. A year
// outside 1..9999 throws EConvertError "Invalid argument to date encode" and changes nothing.
void PrepareExportedMonth(const MonthExport& month, CalendarModel& model);

// The last of those steps alone, on a model that already shows the month: the sources' days in
// the weekend colours, a cell marked by hand keeping its own.
void MarkSourceDays(const MonthExport& month, CalendarModel& model);

// The picture of that month; `composedFrom` is then shown the model it was composed from. With a
// picture behind, it is fitted to the target's screen (the fit kept for the next repaint, see
// FittedBackground), the calendar laid out at its factor and place (Auto: the least detail
// behind) and composed over it (ComposeOverPicture), text judged on the target's display.
void ComposeExportedMonth(const MonthExport& month, CalendarPicture& picture);
void ComposeExportedMonth(const MonthExport& month, CalendarPicture& picture,
                          const std::function<void(const CalendarModel&)>& composedFrom);

struct ExportedFile {
  std::string Name;  // the suggested name, "янв-2027.gif"
  std::vector<std::uint8_t> Bytes;
  // With ReportColors, where the file's colours hold the GIF table's: one line for each pair of
  // text and background that the table makes unreadable, the month's title first,
  // "Февраль 2025: «цифры» на «фон цифр»: ..."; in every format, one line for each pair already
  // faint in the picture, "Февраль 2025: уже в окне плохо читается: ...".
  std::vector<std::string> Warnings;
};

// One month's file.
ExportedFile RenderMonth(const MonthExport& month);

// What the previews show of a month: the picture composed, the colour report of the reduction
// its GIF is written with (the frame as the file holds it among it), and the picture as the
// target's display shows that GIF (none where the display is not known).
struct MonthPreview {
  CalendarPicture Picture;
  GifColorReport Report;
  std::optional<CalendarPicture> Shown;
  std::string Title;
};
MonthPreview PreviewMonth(const MonthExport& month);

// The twelve files, January first, made before anything touches the disk.
std::vector<ExportedFile> RenderYear(const YearExport& year);

// The names of those files that already stand in folder.
std::vector<std::string> ExistingFiles(const std::filesystem::path& folder, const std::vector<ExportedFile>& files);

// Writes the files into folder, which is created when missing. Every file is complete on disk
// before the first replaces its old one, so a failed write replaces none of them.
void WriteYear(const std::filesystem::path& folder, const std::vector<ExportedFile>& files);

// The window's year: its colour scheme and, when keepShownMarks is set and the month shown lies
// in that year, the marks of the month shown.
YearExport YearExportOf(const CalendarModel& model, int year, bool keepShownMarks);

// "Сохранить год в GIF..." once the person has chosen and the twelve files are made: one
// question comes before any existing file is replaced ("Нет" writes nothing), the files are
// written, and a message says what was written, followed by `notes` when there are any. False
// after "Нет": nothing was written.
bool SaveYearCommand(const std::vector<ExportedFile>& files, const std::string& folder, UserDialogs& dialogs,
                     const std::string& notes);

}  // namespace tarvin

#include "cli/render.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "dates/ics_calendar.h"
#include "model/calendar_date.h"
#include "model/calendar_model.h"
#include "picture/files/picture_file.h"
#include "picture/year_export.h"
#include "platform/atomic_file.h"
#include "platform/errors.h"
#include "platform/system_error_text.h"
#include "session/calendar_read.h"
#include "session/recipe_road.h"
#include "settings/color_scheme_file.h"
#include "settings/date_marks_file.h"

namespace tarvin::cli {
namespace {

// A file or folder named on the command line must be there: a typo must not render the
// start-up colours, no marks or no picture as if nothing had been asked. Its status, a regular
// file's or a folder's.
std::filesystem::file_status RequireThere(const std::string& path, const std::string& what) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (std::filesystem::is_regular_file(status) || std::filesystem::is_directory(status)) return status;
  if (std::filesystem::exists(status)) throw UsageError("«" + path + "» — не обычный файл, а нужен файл " + what);
  if (error && error.value() != ENOENT)
    throw UsageError("файл " + what + " «" + path + "»: " + SystemErrorText(error.value()));
  throw UsageError("нет файла " + what + " «" + path + "»");
}

void RequireFile(const std::string& path, const std::string& what) {
  if (std::filesystem::is_directory(RequireThere(path, what)))
    throw UsageError("«" + path + "» — это папка, а не файл " + what);
}

std::shared_ptr<const BackgroundPicture> PictureRead(const std::filesystem::path& path) {
  return std::make_shared<const BackgroundPicture>(ReadPictureFile(path));
}

// The pictures of --background for the months rendered, each read once: a file's picture for
// every month; of a folder's, in name order, those the months take in turn (month m the
// ((m - 1) mod n)-th), so a month alone reads only its own and a year at most twelve.
std::vector<std::shared_ptr<const BackgroundPicture>> BackgroundPicturesOf(const CliOptions& options) {
  if (!options.BackgroundPath) return {};
  const std::string& path = *options.BackgroundPath;
  if (!std::filesystem::is_directory(RequireThere(path, "картинки"))) return {PictureRead(path)};
  std::vector<std::filesystem::path> files;
  try {
    files = PictureFilesIn(path);
  } catch (const PictureFileError& error) {
    // A folder with no picture in it is named by mistake, as a missing file is.
    throw UsageError(error.what());
  }
  if (options.Month != 0) return {PictureRead(files[static_cast<std::size_t>(options.Month - 1) % files.size()])};
  std::vector<std::shared_ptr<const BackgroundPicture>> pictures;
  for (std::size_t i = 0; i < std::min<std::size_t>(files.size(), MonthsInYear); ++i) {
    pictures.push_back(PictureRead(files[i]));
  }
  return pictures;
}

// --picture-roles in place of what the scheme (its file, or the start-up one) chose.
void ApplyPictureRoles(const CliOptions& options, ColorScheme& scheme) {
  if (!options.PictureRoles) return;
  for (const ColorRole role : AllColorRoles) {
    scheme.SetShowsPicture(role, std::find(options.PictureRoles->begin(), options.PictureRoles->end(), role) !=
                                     options.PictureRoles->end());
  }
}

// Which marks file belongs to which month, as each file records it.
std::map<int, std::string> MarksByMonth(const CliOptions& options) {
  std::map<int, std::string> byMonth;
  for (const std::string& path : options.MarksFiles) {
    RequireFile(path, "пометок");
    const int month = ReadDateMarksMonth(path, options.Month == 0 ? 1 : options.Month);
    if (options.Month != 0 && month != options.Month) {
      throw UsageError("файл пометок «" + path + "» записан для другого месяца (" + std::to_string(month) + ")");
    }
    if (!byMonth.emplace(month, path).second) {
      throw UsageError("два файла пометок для месяца " + std::to_string(month) + ": «" + byMonth[month] + "» и «" +
                       path + "»");
    }
  }
  return byMonth;
}

// A month as a person prepares it at the window before marking anything: the month shown, then
// "Загрузить цвета".
CalendarModel MonthInScheme(const CliOptions& options, const Clock& clock, int month) {
  CalendarModel model(clock);
  model.ShowMonth(options.Year, month);
  if (options.SchemeFile) LoadColorScheme(model, *options.SchemeFile);
  return model;
}

ExportSettings SettingsOf(const CliOptions& options) {
  ExportSettings settings;
  settings.Target = options.Target;
  settings.Format = options.Format;
  settings.Reduction = options.Reduction;
  settings.ReportColors = true;
  settings.ShownOnDisplay = options.AsPhone;
  return settings;
}

}  // namespace

void WriteRenderedFiles(const CliOptions& options, const std::vector<ExportedFile>& files,
                        std::ostream& standardOutput) {
  if (options.WritesToStandardOutput()) {
    for (const ExportedFile& file : files) {
      standardOutput.write(reinterpret_cast<const char*>(file.Bytes.data()),
                           static_cast<std::streamsize>(file.Bytes.size()));
    }
    if (!standardOutput.flush()) throw EWriteError();
    return;
  }
  if (options.Month != 0) {
    WriteFileAtomically(files.front().Name, files.front().Bytes);
    return;
  }
  WriteYear(options.OutputDir.value_or(""), files);
}

WallpaperRecipe RecipeOf(const CliOptions& options, const Clock& clock) {
  if (options.SchemeFile) RequireFile(*options.SchemeFile, "цветов");
  const std::map<int, std::string> marksFiles = MarksByMonth(options);
  for (const std::string& path : options.CalendarFiles) RequireFile(path, "календаря");

  WallpaperRecipe recipe;
  recipe.Background = options.Background;
  recipe.Background.Pictures = BackgroundPicturesOf(options);
  recipe.Year = options.Year;
  recipe.Month = options.Month;
  recipe.Scheme = MonthInScheme(options, clock, options.Month == 0 ? 1 : options.Month).Scheme();
  ApplyPictureRoles(options, recipe.Scheme);
  // Each month's marks as "Загрузить пометки календаря" puts them on the month after the colours.
  for (const auto& [month, path] : marksFiles) {
    CalendarModel model = MonthInScheme(options, clock, month);
    LoadDateMarks(model, path);
    recipe.Marks[month] = MarksOfMonthShown(model);
  }
  recipe.Sources.RussianDaysOff = options.PublicHolidays;
  for (const std::string& path : options.CalendarFiles) {
    const IcsCalendar calendar = ReadIcsCalendar(path, options.Year, options.Year);
    CalendarFileSource source{FileNameOf(path), path, {}};
    source.Days.Add(CalendarYearOf(calendar, options.Year));
    recipe.Sources.Calendars.push_back(std::move(source));
  }
  recipe.Settings = SettingsOf(options);
  return recipe;
}

std::vector<ExportedFile> RenderCalendars(const CliOptions& options, const Clock& clock,
                                          std::vector<std::string>* warnings) {
  const WallpaperRecipe recipe = RecipeOf(options, clock);
  if (warnings != nullptr) {
    for (const std::string& note : RecipeNotes(recipe)) warnings->push_back(note);
  }
  std::vector<ExportedFile> files = RenderRecipe(recipe);
  if (options.Month != 0 && options.OutputFile) files.front().Name = *options.OutputFile;
  return files;
}

}  // namespace tarvin::cli

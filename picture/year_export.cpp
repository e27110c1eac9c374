/*
 * Composes, renders and writes a year's calendar pictures. YearExport::MonthOf turns the year's
 * settings into one MonthExport; ComposeMonth builds a model for it through PrepareExportedMonth
 * and composes either over the month's background picture or plain. RenderMonth, PreviewMonth and
 * ComposeExportedMonth differ only in what their callback does with the composed picture and
 * model. SaveYearCommand asks before replacing files already there, then writes every file through
 * WriteYear.
 */
#include "picture/year_export.h"

#include <optional>
#include <utility>

#include "model/commands.h"
#include "picture/compose_picture.h"
#include "picture/gif_color_report.h"
#include "picture/phone_display.h"
#include "platform/atomic_file.h"
#include "platform/errors.h"
#include "platform/system_error_text.h"

namespace tarvin {
namespace {

// Day cells are numbered from 1 and the marks arrays from 0, so cell n reads slot n - 1.
void PutMarks(CalendarModel& model, const MonthMarks& marks) {
  for (int n = 1; n <= DayCellCount; ++n) {
    const auto at = static_cast<std::size_t>(n - 1);
    model.Cell(n).BackColor = marks.BackColors[at];
    model.Cell(n).TextColor = marks.TextColors[at];
  }
}

// Whether the month has a picture behind its calendar.
bool HasPictureBehind(const MonthExport& month) { return month.Background.Picture != nullptr; }

std::string JoinNames(const std::vector<std::string>& names) {
  std::string joined;
  // The separator goes before every name but the first: {"a", "b"} gives "a, b".
  for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
  return joined;
}

// The month's picture; `composedFrom` is shown the model and, with a picture behind, what
// composing over it found.
void ComposeMonth(const MonthExport& month, CalendarPicture& picture,
                  const std::function<void(const CalendarModel&, const PictureComposition*)>& composedFrom) {
  // The model of a month starts on the month itself.
  const DayClock clock(EncodeDate(month.Year, month.Month, 1));
  CalendarModel model(clock);
  PrepareExportedMonth(month, model);
  std::optional<PictureComposition> over;
  const MonthBackground& background = month.Background;
  const PictureTarget& target = month.Settings.Target;
  if (background.Picture) {
    // The background is fitted to the target's screen, given the calendar background role's
    // colour; its fitted picture, with the scheme and display, is what the calendar is composed
    // over.
    const PlacedBackground placed = PlaceBackground(background, target.Layout.Width, target.Layout.Height,
                                                    ColorToRgb(model.RoleColor(ColorRole::CalendarBackColor)));
    over = ComposeOverPicture(model, placed.Layout, PictureBehind::Of(*placed.Fitted, month.Scheme, target.Display),
                              picture);
  } else {
    ComposePicture(model, target.Layout, picture);
  }
  // The composition pointer is null with no picture behind; it points into `over`, so it is valid
  // only during the callback.
  composedFrom(model, over ? &*over : nullptr);
}

}  // namespace

MonthMarks MarksOfMonthShown(const CalendarModel& model) {
  MonthMarks marks;
  for (int n = 1; n <= DayCellCount; ++n) {
    const auto at = static_cast<std::size_t>(n - 1);
    marks.BackColors[at] = model.Cell(n).BackColor;
    marks.TextColors[at] = model.Cell(n).TextColor;
  }
  return marks;
}

MonthExport YearExport::MonthOf(int month) const {
  // Marks start unset and are copied only for a month found in Marks.
  MonthExport exported{Year, month, Scheme, std::nullopt, Sources, Settings, MonthBackground::Of(Background, month)};
  if (const auto marks = Marks.find(month); marks != Marks.end()) exported.Marks = marks->second;
  return exported;
}

GifReductionOptions DefaultReduction(const MonthExport& month) {
  // Only a month with a picture behind defaults to the display's reduction; a plain month gets a
  // default-constructed one.
  return HasPictureBehind(month) ? DisplayReduction(month.Settings.Target.Display) : GifReductionOptions{};
}

GifReductionOptions ReductionOf(const MonthExport& month) {
  GifReductionOptions reduction = month.Settings.Reduction.value_or(DefaultReduction(month));
  // A display reduction given without a display takes the target's, which is none for a size given
  // by hand.
  if (reduction.Method == DisplayReductionName && !reduction.Display) reduction.Display = month.Settings.Target.Display;
  return reduction;
}

void PrepareExportedMonth(const MonthExport& month, CalendarModel& model) {
  EncodeDate(month.Year, month.Month, 1);  // refuses a date outside the calendar before anything changes
  model.ShowMonth(month.Year, month.Month);
  for (const ColorRole role : AllColorRoles) {
    model.SetRoleColor(role, month.Scheme.RoleColor(role));
    model.SetShowsPicture(role, month.Scheme.ShowsPicture(role));
  }
  model.resetpanelscolors();
  model.SetGridBackColor(model.RoleColor(ColorRole::CalendarBackColor));
  // Kept marks are put before the source days are marked; swapping the two would change which is
  // applied last on a day both touch.
  if (month.Marks) PutMarks(model, *month.Marks);
  MarkSourceDays(month, model);
}

void MarkSourceDays(const MonthExport& month, CalendarModel& model) {
  for (const DateSource* source : month.Sources)
    MarkDaysInWeekendColors(model, source->DaysIn(month.Year, month.Month));
}

void ComposeExportedMonth(const MonthExport& month, CalendarPicture& picture) {
  ComposeExportedMonth(month, picture, [](const CalendarModel&) {});
}

void ComposeExportedMonth(const MonthExport& month, CalendarPicture& picture,
                          const std::function<void(const CalendarModel&)>& composedFrom) {
  // The composition found over a picture is dropped here.
  ComposeMonth(month, picture, [&](const CalendarModel& model, const PictureComposition*) { composedFrom(model); });
}

ExportedFile RenderMonth(const MonthExport& month) {
  const ExportSettings& settings = month.Settings;
  CalendarPicture picture;
  ExportedFile file{SuggestedFileName(month.Year, month.Month, settings.Format), {}, {}};
  ComposeMonth(month, picture, [&](const CalendarModel& model, const PictureComposition* over) {
    const std::optional<DisplayBits>& display = settings.Target.Display;
    // The display's picture is written only when asked for and the target's display is known;
    // otherwise one of the other branches writes the file.
    const bool shown = settings.ShownOnDisplay && display;
    const GifReductionOptions reduction = ReductionOf(month);
    // A format that keeps the picture's own colours unless asked keeps them without a default.
    const bool gifTable = settings.Format.Colors == FormatColors::GifTable;
    // For a GIF-table format the reduction always reaches the encoder; for any other, only when
    // the settings name one, so with none named the composed colours are kept.
    const std::optional<GifReductionOptions> asked =
        gifTable || settings.Reduction ? std::optional(reduction) : std::nullopt;
    // The display's picture holds the display's own colours, which no further table changes.
    // A GIF's report reads the reduction the file was written with.
    std::optional<GifPictureColors> frame;
    if (shown) {
      // The display reduction's colours are the display's own, and reducing them again keeps them
      // all: a GIF of the picture shown is then the file itself, not the cube of it.
      const bool ownColors = reduction.Method == DisplayReductionName;
      file.Bytes = settings.Format.Encode(ShownOnPhone(picture, reduction, *display),
                                          ownColors ? std::optional(reduction) : std::nullopt);
    } else if (gifTable && settings.ReportColors) {
      EncodedGif encoded = EncodeCalendarGifAndFrame(picture, reduction);
      file.Bytes = std::move(encoded.Bytes);
      frame = std::move(encoded.Frame);
    } else {
      file.Bytes = settings.Format.Encode(picture, asked);
    }
    // Without a colour report the file carries no warnings.
    if (!settings.ReportColors) return;
    const GifColorReport report = frame ? ReportGifColorsOfFrame(picture, model, std::move(*frame), display, over)
                                        : ReportGifColors(picture, model, reduction, display, over);
    // Pair warnings go only with a file whose colours differ from the picture: the display's
    // picture, or a format reducing with the reduction asked.
    if (shown || ReducesColors(settings.Format, asked)) {
      for (const PairWarning& warning : report.Warnings)
        file.Warnings.push_back(model.Title() + ": " + DescribeWarning(warning));
    }
    // Faint already in the picture, whatever the file's format.
    for (const FaintPair& faint : report.FaintInWindow)
      file.Warnings.push_back(model.Title() + ": " + DescribeFaintPair(faint));
  });
  return file;
}

MonthPreview PreviewMonth(const MonthExport& month) {
  MonthPreview preview;
  const std::optional<DisplayBits>& display = month.Settings.Target.Display;
  ComposeMonth(month, preview.Picture, [&](const CalendarModel& model, const PictureComposition* over) {
    const GifReductionOptions reduction = ReductionOf(month);
    preview.Report = ReportGifColors(preview.Picture, model, reduction, display, over);
    if (display) preview.Shown = ShownOnPhone(preview.Picture, reduction, *display);
    preview.Title = model.Title();
  });
  return preview;
}

std::vector<ExportedFile> RenderYear(const YearExport& year) {
  std::vector<ExportedFile> files;
  // Months 1 .. MonthsInYear in order, so files.front() and files.back() are the first and last
  // month, as SaveYearCommand's message names them.
  for (int month = 1; month <= MonthsInYear; ++month) files.push_back(RenderMonth(year.MonthOf(month)));
  return files;
}

std::vector<std::string> ExistingFiles(const std::filesystem::path& folder, const std::vector<ExportedFile>& files) {
  std::vector<std::string> existing;
  for (const ExportedFile& file : files) {
    // An error while checking counts as not existing, and that file is then replaced without a
    // question.
    std::error_code error;
    if (std::filesystem::exists(folder / file.Name, error)) existing.push_back(file.Name);
  }
  return existing;
}

void WriteYear(const std::filesystem::path& folder, const std::vector<ExportedFile>& files) {
  std::error_code error;
  // An empty folder stands for the current directory and is not created; create_directories
  // reports no error for a folder that already exists.
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  if (error) {
    std::error_code ignored;
    // A file with the folder's name gets its own reason instead of the system's text.
    const bool fileInTheWay =
        std::filesystem::exists(folder, ignored) && !std::filesystem::is_directory(folder, ignored);
    const std::string reason = fileInTheWay ? "это файл, а не папка" : CreateErrorText(error.value());
    throw EFCreateError(std::filesystem::absolute(folder).string(), reason);
  }
  std::vector<PendingFile> pending;
  for (const ExportedFile& file : files) pending.push_back({folder / file.Name, file.Bytes});
  WriteFilesAtomically(pending);
}

YearExport YearExportOf(const CalendarModel& model, int year, bool keepShownMarks) {
  YearExport exported;
  exported.Year = year;
  exported.Scheme = model.Scheme();
  // The shown month's marks are kept only when that month lies in the exported year.
  if (keepShownMarks && model.State().Year == year) exported.Marks[model.State().Month] = MarksOfMonthShown(model);
  return exported;
}

bool SaveYearCommand(const std::vector<ExportedFile>& files, const std::string& folder, UserDialogs& dialogs,
                     const std::string& notes) {
  const std::vector<std::string> existing = ExistingFiles(folder, files);
  // Every existing name goes into one question; answering no writes nothing and returns false.
  if (!existing.empty() &&
      !dialogs.AskYesNo("В папке «" + folder + "» уже есть " + JoinNames(existing) + ".\r\nЗаменить?")) {
    return false;
  }
  WriteYear(folder, files);
  // `files` must not be empty: front() and back() name the first and last file written.
  std::string report = "В папку «" + folder + "» записано " + std::to_string(files.size()) + " картинок: от " +
                       files.front().Name + " до " + files.back().Name + ".";
  if (!notes.empty()) report += "\r\n\r\n" + notes;
  dialogs.ShowMessage(report);
  return true;
}

}  // namespace tarvin

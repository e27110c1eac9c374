#include "picture/year_export.h"

#include <optional>
#include <utility>

#include "model/commands.h"
#include "picture/compose_picture.h"
#include "picture/gif_color_report.h"
#include "picture/phone_display.h"
#include "platform/atomic_file.h"
#include "platform/errors.h"

namespace tarvin {
namespace {

// The model of a month starts on the month itself.
class FirstDayClock final : public Clock {
 public:
  explicit FirstDayClock(CalendarDate date) : date_(date) {}
  CalendarDate Today() const override { return date_; }

 private:
  CalendarDate date_;
};

void PutMarks(CalendarModel& model, const MonthMarks& marks) {
  for (int n = 1; n <= DayCellCount; ++n) {
    const auto at = static_cast<std::size_t>(n - 1);
    model.Cell(n).BackColor = marks.BackColors[at];
    model.Cell(n).TextColor = marks.TextColors[at];
  }
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
  return joined;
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

void PrepareExportedMonth(const YearExport& year, int month, CalendarModel& model) {
  EncodeDate(year.Year, month, 1);  // refuses a date outside the calendar before anything changes
  model.ShowMonth(year.Year, month);
  for (const ColorRole role : AllColorRoles) model.SetRoleColor(role, year.Scheme.RoleColor(role));
  model.resetpanelscolors();
  model.SetGridBackColor(model.RoleColor(ColorRole::CalendarBackColor));
  if (const auto marks = year.Marks.find(month); marks != year.Marks.end()) PutMarks(model, marks->second);
  for (const DateSource* source : year.Sources) MarkDaysInWeekendColors(model, source->DaysIn(year.Year, month));
}

void ComposeExportedMonth(const YearExport& year, int month, CalendarPicture& picture) {
  ComposeExportedMonth(year, month, picture, [](const CalendarModel&) {});
}

void ComposeExportedMonth(const YearExport& year, int month, CalendarPicture& picture,
                          const std::function<void(const CalendarModel&)>& composedFrom) {
  const FirstDayClock clock(EncodeDate(year.Year, month, 1));
  CalendarModel model(clock);
  PrepareExportedMonth(year, month, model);
  ComposePicture(model, year.Layout, picture);
  composedFrom(model);
}

ExportedFile RenderMonth(const YearExport& year, int month) {
  CalendarPicture picture;
  ExportedFile file{SuggestedFileName(year.Year, month, year.Format), {}, {}};
  ComposeExportedMonth(year, month, picture, [&](const CalendarModel& model) {
    const bool shown = year.ShownOnDisplay && year.Display;
    const GifReductionOptions reduction = year.Reduction.value_or(GifReductionOptions{});
    // The display's picture holds the display's own colours, which no further table changes.
    // A GIF's report reads the reduction the file was written with.
    std::optional<GifPictureColors> frame;
    if (shown) {
      file.Bytes = year.Format.Encode(ShownOnPhone(picture, reduction, *year.Display), std::nullopt);
    } else if (year.Format.Colors == FormatColors::GifTable && year.ReportColors) {
      EncodedGif encoded = EncodeCalendarGifAndFrame(picture, reduction);
      file.Bytes = std::move(encoded.Bytes);
      frame = std::move(encoded.Frame);
    } else {
      file.Bytes = year.Format.Encode(picture, year.Reduction);
    }
    if (!year.ReportColors) return;
    const GifColorReport report = frame ? ReportGifColorsOfFrame(picture, model, std::move(*frame), year.Display)
                                        : ReportGifColors(picture, model, reduction, year.Display);
    if (shown || ReducesColors(year.Format, year.Reduction)) {
      for (const PairWarning& warning : report.Warnings) file.Warnings.push_back(model.Title() + ": " + DescribeWarning(warning));
    }
    // Faint already in the picture, whatever the file's format.
    for (const FaintPair& faint : report.FaintInWindow) file.Warnings.push_back(model.Title() + ": " + DescribeFaintPair(faint));
  });
  return file;
}

std::vector<ExportedFile> RenderYear(const YearExport& year) {
  std::vector<ExportedFile> files;
  for (int month = 1; month <= MonthsInYear; ++month) files.push_back(RenderMonth(year, month));
  return files;
}

std::vector<std::string> ExistingFiles(const std::filesystem::path& folder, const std::vector<ExportedFile>& files) {
  std::vector<std::string> existing;
  for (const ExportedFile& file : files) {
    std::error_code error;
    if (std::filesystem::exists(folder / file.Name, error)) existing.push_back(file.Name);
  }
  return existing;
}

void WriteYear(const std::filesystem::path& folder, const std::vector<ExportedFile>& files) {
  std::error_code error;
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  if (error) throw EFCreateError(std::filesystem::absolute(folder).string(), error.message());
  std::vector<PendingFile> pending;
  for (const ExportedFile& file : files) pending.push_back({folder / file.Name, file.Bytes});
  WriteFilesAtomically(pending);
}

YearExport YearExportOf(const CalendarModel& model, int year, bool keepShownMarks) {
  YearExport exported;
  exported.Year = year;
  exported.Scheme = model.Scheme();
  if (keepShownMarks && model.State().Year == year) exported.Marks[model.State().Month] = MarksOfMonthShown(model);
  return exported;
}

bool SaveYearCommand(const YearExport& year, const std::string& folder, UserDialogs& dialogs, const std::string& notes) {
  const std::vector<ExportedFile> files = RenderYear(year);
  const std::vector<std::string> existing = ExistingFiles(folder, files);
  if (!existing.empty() &&
      !dialogs.AskYesNo("В папке «" + folder + "» уже есть " + JoinNames(existing) + ".\r\nЗаменить?")) {
    return false;
  }
  WriteYear(folder, files);
  std::string report = "В папку «" + folder + "» записано " + std::to_string(files.size()) + " картинок: от " +
                       files.front().Name + " до " + files.back().Name + ".";
  if (!notes.empty()) report += "\r\n\r\n" + notes;
  dialogs.ShowMessage(report);
  return true;
}

}  // namespace tarvin

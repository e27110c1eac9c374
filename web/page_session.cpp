#include "web/page_session.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "model/calendar_date.h"
#include "model/commands.h"
#include "model/environment.h"
#include "model/grid_keys.h"
#include "picture/compose_picture.h"
#include "picture/fit_colors_to_gif.h"
#include "picture/output_formats.h"
#include "settings/color_scheme_file.h"
#include "settings/color_text.h"
#include "settings/date_marks_file.h"
#include "web/page_dialogs.h"
#include "web/page_fragment.h"

namespace tarvin::web {

class PageSession::FixedClock : public Clock {
 public:
  explicit FixedClock(CalendarDate today) : today_(today) {}
  CalendarDate Today() const override { return today_; }

 private:
  CalendarDate today_;
};

namespace {

int ToRgb(TColor color) {
  const Rgb rgb = ColorToRgb(color);
  return (rgb.Red << 16) | (rgb.Green << 8) | rgb.Blue;
}

TColor FromRgb(int rgb) {
  return MakeColor(static_cast<std::uint8_t>((rgb >> 16) & 0xFF), static_cast<std::uint8_t>((rgb >> 8) & 0xFF),
                   static_cast<std::uint8_t>(rgb & 0xFF));
}

ColorRole RoleAt(int role) {
  if (role < 0 || role >= static_cast<int>(ColorRoleCount)) throw std::out_of_range("colour role");
  return AllColorRoles[static_cast<std::size_t>(role)];
}

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A reader's message names the file the person chose, not the page's copy of it.
std::string Renamed(std::string message, const std::string& path, const std::string& name) {
  for (std::size_t at = message.find(path); at != std::string::npos; at = message.find(path, at + name.size())) {
    message.replace(at, path.size(), name);
  }
  return message;
}

// The reader's own message (the window's, in English for a bad colour text) after a Russian
// line that says which file was not loaded.
template <typename Load>
void LoadNamedFile(const std::string& what, const std::string& path, const std::string& name, Load&& load) {
  try {
    load();
  } catch (const std::exception& error) {
    throw std::runtime_error(what + " «" + name + "» не загружен: " + Renamed(error.what(), path, name));
  }
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace

PageSession::PageSession(int todayYear, int todayMonth, int todayDay)
    : clock_(std::make_unique<FixedClock>(EncodeDate(todayYear, todayMonth, todayDay))), model_(*clock_) {
  // A shell's usual mask: emscripten starts with 0777, and the atomic save would then leave
  // every file it writes in the in-memory folder unreadable.
  ::umask(022);
  phone_ = DefaultPhone();
}

PageSession::~PageSession() = default;

template <typename Command>
void PageSession::Step(const std::string& name, Command&& command) {
  const CalendarSnapshot before = model_.Snapshot();
  try {
    command();
  } catch (...) {
    model_.Restore(before);
    throw;
  }
  history_.Record(name, before, model_.Snapshot());
}

std::vector<PageCell> PageSession::Cells() const {
  std::vector<PageCell> cells;
  for (int n = 1; n <= DayCellCount; ++n) {
    const DayCell& cell = model_.Cell(n);
    cells.push_back({cell.Text, cell.Selected, ToRgb(cell.BackColor), ToRgb(cell.TextColor)});
  }
  return cells;
}

int PageSession::RoleColor(int role) const { return ToRgb(model_.RoleColor(RoleAt(role))); }

void PageSession::Navigate(const std::string& where) {
  const CalendarSnapshot before = model_.Snapshot();
  if (where == "prevYear") model_.PreviousYear();
  else if (where == "prevMonth") model_.PreviousMonth();
  else if (where == "nextMonth") model_.NextMonth();
  else if (where == "nextYear") model_.NextYear();
  else if (where == "today") model_.ShowToday();
  else throw std::invalid_argument("navigation");
  history_.Record(MonthStepName(model_), before, model_.Snapshot());
}

void PageSession::SelectCell(int cell) {
  if (cell < 1 || cell > DayCellCount || !model_.Grid().DayOf(cell)) return;
  model_.panelselected(cell);
}

void PageSession::PressGridKey(const std::string& key) {
  static const std::map<std::string, GridKey> keys = {
      {"ArrowRight", GridKey::Right}, {"ArrowLeft", GridKey::Left}, {"ArrowDown", GridKey::Down},
      {"ArrowUp", GridKey::Up},       {"Home", GridKey::Home},      {"End", GridKey::End}};
  const auto found = keys.find(key);
  if (found == keys.end()) return;
  if (const int cell = CellAfterKey(model_, found->second); cell != 0) model_.panelselected(cell);
}

void PageSession::SetRoleColor(int role, int rgb) {
  PageDialogs dialogs(FromRgb(rgb));
  Step(RoleColorStepName(RoleAt(role)), [&] { ChangeRoleColor(model_, dialogs, RoleAt(role)); });
}

std::string PageSession::SetSelectedBackColor(int rgb) {
  PageDialogs dialogs(FromRgb(rgb));
  Step(SelectedDateStepName(model_, "цвет фона"), [&] { ChangeSelectedBackColor(model_, dialogs); });
  return dialogs.Message();
}

std::string PageSession::SetSelectedTextColor(int rgb) {
  PageDialogs dialogs(FromRgb(rgb));
  Step(SelectedDateStepName(model_, "цвет текста"), [&] { ChangeSelectedTextColor(model_, dialogs); });
  return dialogs.Message();
}

std::string PageSession::ResetSelectedMark() {
  PageDialogs dialogs(clBlack);
  Step(SelectedDateStepName(model_, "сброс пометки"), [&] { tarvin::ResetSelectedMark(model_, dialogs); });
  return dialogs.Message();
}

void PageSession::ResetAllMarks() { Step(ResetAllMarksStepName, [&] { tarvin::ResetAllMarks(model_); }); }

void PageSession::FitColors() { Step(FitColorsStepName, [&] { FitColorsToGif(model_, Target()); }); }

void PageSession::SetPhone(const std::string& name) {
  const std::optional<PhonePreset> phone = FindPhone(name);
  if (!phone) throw std::invalid_argument("Нет такого телефона: «" + name + "»");
  layout_ = phone->Layout();
  phone_ = phone;
}

void PageSession::SetScreen(int width, int height) {
  layout_ = PictureLayout::ForScreen(width, height);
  phone_.reset();
}

std::string PageSession::PhoneName() const { return phone_ ? phone_->Name() : ""; }

PictureTarget PageSession::Target() const {
  return phone_ ? PictureTarget::Of(*phone_) : PictureTarget::OfScreen(ScreenSize{layout_.Width, layout_.Height});
}

std::string PageSession::HolidaysNote() const { return holidays_ ? RussianDaysOffNote(Year()) : ""; }

std::string PageSession::UseCalendarFile(const std::string& path, const std::string& name) {
  std::optional<IcsCalendar> read;
  try {
    read.emplace(ReadIcsCalendar(path, Year(), Year()));
  } catch (const std::exception& error) {
    throw std::runtime_error(Renamed(error.what(), path, name));
  }
  IcsCalendar calendar = std::move(*read);
  calendarYears_.clear();
  calendarYears_.emplace(Year(), std::move(calendar));
  calendarPath_ = path;
  calendarName_ = name;
  return Renamed(calendarYears_.at(Year()).WarningSummary(), path, name);
}

void PageSession::DropCalendarFile() {
  calendarYears_.clear();
  calendarPath_.clear();
  calendarName_.clear();
}

void PageSession::ReadCalendarForYear() const {
  if (calendarPath_.empty() || calendarYears_.count(Year()) != 0) return;
  calendarYears_.emplace(Year(), ReadIcsCalendar(calendarPath_, Year(), Year()));
}

void PageSession::LoadColors(const std::string& path, const std::string& name) {
  LoadNamedFile("Файл цветов", path, name, [&] { Step(LoadColorsStepName, [&] { LoadColorScheme(model_, path); }); });
}

void PageSession::LoadMarks(const std::string& path, const std::string& name) {
  LoadNamedFile("Файл пометок", path, name, [&] { Step(LoadMarksStepName, [&] { LoadDateMarks(model_, path); }); });
}

std::vector<std::uint8_t> PageSession::SaveColors(const std::string& path) const {
  SaveColorScheme(model_, path);
  return ReadWholeFile(path);
}

std::vector<std::uint8_t> PageSession::SaveMarks(const std::string& path) const {
  SaveDateMarks(model_, path);
  return ReadWholeFile(path);
}

// The month shown as the year export draws it: the scheme, the month's own marks, then the days
// of the date sources, so the files equal tarvin-cli's for the same choices.
YearExport PageSession::ExportOfMonth() const {
  YearExport year = YearExportOf(model_, Year(), true);
  year.Settings.Target = Target();
  year.Settings.ReportColors = true;
  if (holidays_) year.Sources.push_back(&russianHolidays_);
  ReadCalendarForYear();
  if (const auto calendar = calendarYears_.find(Year()); calendar != calendarYears_.end()) {
    year.Sources.push_back(&calendar->second);
  }
  return year;
}

std::vector<std::uint8_t> PageSession::PictureRgba() const {
  CalendarPicture picture;
  ComposeExportedMonth(ExportOfMonth().MonthOf(Month()), picture);
  std::vector<std::uint8_t> rgba;
  rgba.reserve(static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height()) * 4);
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const Rgb pixel = picture.Pixel(x, y);
      rgba.insert(rgba.end(), {pixel.Red, pixel.Green, pixel.Blue, 0xFF});
    }
  }
  return rgba;
}

PageFile PageSession::MonthFile(const std::string& format, bool asPhone) const {
  YearExport year = ExportOfMonth();
  const OutputFormat* output = FindOutputFormat(format);
  if (output == nullptr) throw std::invalid_argument("format");
  year.Settings.Format = *output;
  if (asPhone) {
    // A size given by hand has no display of its own: it is shown as the T300's shows it.
    if (!year.Settings.Target.Display) year.Settings.Target.Display = DefaultPhone().Bits;
    year.Settings.ShownOnDisplay = true;
  }
  ExportedFile file = RenderMonth(year.MonthOf(Month()));
  return {file.Name, std::move(file.Bytes), Lines(file.Warnings)};
}

std::vector<PageFile> PageSession::YearFiles() const {
  YearExport year = ExportOfMonth();
  // Every month of the year in the scheme; the marks are the month shown's own.
  std::vector<PageFile> files;
  for (ExportedFile& file : RenderYear(year)) files.push_back({file.Name, std::move(file.Bytes), Lines(file.Warnings)});
  return files;
}

std::string PageSession::Fragment() const {
  PageFragment fragment;
  fragment.Year = Year();
  fragment.Month = Month();
  fragment.Phone = phone_ ? FragmentPhoneName(*phone_) : "";
  fragment.Width = layout_.Width;
  fragment.Height = layout_.Height;
  fragment.Holidays = holidays_;
  for (ColorRole role : AllColorRoles) fragment.Colors.push_back(ColorToText(model_.RoleColor(role)));
  const int length = DaysInMonth(Year(), Month());
  for (int day = 1; day <= length; ++day) {
    const int n = model_.CellOfDayShown(day);
    const DayCell& cell = model_.Cell(n);
    FragmentMark mark{day, "", ""};
    if (cell.BackColor != model_.SchemeBackColor(n)) mark.Back = ColorToText(cell.BackColor);
    if (cell.TextColor != model_.SchemeTextColor(n)) mark.Text = ColorToText(cell.TextColor);
    if (!mark.Back.empty() || !mark.Text.empty()) fragment.Marks.push_back(mark);
  }
  return FormatFragment(fragment);
}

void PageSession::ApplyFragment(const std::string& text, bool record) {
  const PageFragment fragment = ParseFragment(text);
  // Everything is checked on copies first, so a fragment that fails changes nothing.
  PictureLayout layout = layout_;
  std::optional<PhonePreset> phone = phone_;
  if (!fragment.Phone.empty()) {
    phone = FindPhone(fragment.Phone);
    if (!phone) throw std::invalid_argument("в ссылке неизвестный телефон «" + fragment.Phone + "»");
    layout = phone->Layout();
  } else if (fragment.Width != 0) {
    layout = PictureLayout::ForScreen(fragment.Width, fragment.Height);
    phone.reset();
  }
  const CalendarSnapshot before = model_.Snapshot();
  try {
    if (fragment.Year != 0) model_.ShowMonth(fragment.Year, fragment.Month);
    if (!fragment.Colors.empty()) ApplyFragmentColors(model_, fragment.Colors);
    if (!fragment.Marks.empty()) ApplyFragmentMarks(model_, fragment.Marks);
  } catch (...) {
    model_.Restore(before);
    throw;
  }
  layout_ = layout;
  phone_ = phone;
  holidays_ = fragment.Holidays;
  if (record) history_.Record("переход по ссылке", before, model_.Snapshot());
}

}  // namespace tarvin::web

#include "web/page_session.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>

#include "dates/ics_calendar.h"
#include "model/calendar_date.h"
#include "picture/color_report_text.h"
#include "picture/gif_color_report.h"
#include "picture/output_formats.h"
#include "picture/phone_captions.h"
#include "picture/phone_presets.h"
#include "session/recipe_road.h"
#include "session/recipe_text.h"
#include "settings/settings_commands.h"

namespace tarvin::web {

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

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The zone database the module carries keeps its links (old names such as Europe/Kiev) as a
// list, "NAME TARGET" a line, the target relative to the link's folder; made links again once.
void RestoreZoneLinks() {
  static const bool restored = [] {
    const std::filesystem::path folder = "/usr/share/zoneinfo";
    std::ifstream list(folder / "tarvin-links");
    std::string name;
    std::string target;
    while (list >> name >> target) {
      std::error_code ignored;
      std::filesystem::create_symlink(target, folder / name, ignored);
    }
    return true;
  }();
  static_cast<void>(restored);
}

}  // namespace

CalendarYear ReadCalendarYear(std::string bytes, const std::string& name, int year) {
  RestoreZoneLinks();
  return CalendarYearOf(ReadIcsCalendarBytes(name, std::move(bytes), year, year), year);
}

PageSession::PageSession(int todayYear, int todayMonth, int todayDay)
    : clock_(std::make_unique<DayClock>(EncodeDate(todayYear, todayMonth, todayDay))),
      session_(dialogs_, *clock_, nullptr, FailedSteps::TakenBack) {}

PageSession::~PageSession() = default;

template <typename Command>
PageSaid PageSession::Said(Command&& command) {
  dialogs_.Clear();
  command();
  PageSaid said{std::move(dialogs_.Message), std::move(dialogs_.Error)};
  dialogs_.Clear();
  return said;
}

// The reader's own message (the window's, in English for a bad colour text) after a Russian
// line that says which file was not loaded.
template <typename Command>
PageSaid PageSession::FileSaid(const std::string& what, const std::string& name, Command&& command) {
  PageSaid said = Said(std::forward<Command>(command));
  if (!said.Error.empty()) said.Error = what + " «" + name + "» не загружен: " + said.Error;
  return said;
}

std::vector<PageCell> PageSession::Cells() const {
  const CalendarModel shown = session_.Shown();
  std::vector<PageCell> cells;
  for (int n = 1; n <= DayCellCount; ++n) {
    const DayCell& cell = shown.Cell(n);
    cells.push_back({cell.Text, cell.Selected, ToRgb(cell.BackColor), ToRgb(cell.TextColor)});
  }
  return cells;
}

int PageSession::RoleColor(int role) const { return ToRgb(session_.Model().RoleColor(RoleAt(role))); }

PageSaid PageSession::Navigate(const std::string& where) {
  static const std::map<std::string, void (EditingSession::*)()> commands = {
      {"prevYear", &EditingSession::PreviousYear},
      {"prevMonth", &EditingSession::PreviousMonth},
      {"nextMonth", &EditingSession::NextMonth},
      {"nextYear", &EditingSession::NextYear},
      {"today", &EditingSession::ShowToday}};
  const auto found = commands.find(where);
  if (found == commands.end()) return {};
  return Said([&] { (session_.*found->second)(); });
}

void PageSession::SelectCell(int cell) {
  if (cell < 1 || cell > DayCellCount || !session_.Model().Grid().DayOf(cell)) return;
  session_.SelectCell(cell);
}

void PageSession::PressGridKey(const std::string& key) {
  static const std::map<std::string, GridKey> keys = {{"ArrowRight", GridKey::Right}, {"ArrowLeft", GridKey::Left},
                                                      {"ArrowDown", GridKey::Down},   {"ArrowUp", GridKey::Up},
                                                      {"Home", GridKey::Home},        {"End", GridKey::End}};
  if (const auto found = keys.find(key); found != keys.end()) session_.PressGridKey(found->second);
}

PageSaid PageSession::SetRoleColor(int role, int rgb) {
  const ColorRole chosen = RoleAt(role);
  return Said([&] {
    dialogs_.Color = FromRgb(rgb);
    session_.ChangeRole(chosen);
  });
}

PageSaid PageSession::SetSelectedBackColor(int rgb) {
  return Said([&] {
    dialogs_.Color = FromRgb(rgb);
    session_.ChangeSelectedBackColor();
  });
}

PageSaid PageSession::SetSelectedTextColor(int rgb) {
  return Said([&] {
    dialogs_.Color = FromRgb(rgb);
    session_.ChangeSelectedTextColor();
  });
}

PageSaid PageSession::ResetSelectedMark() {
  return Said([&] { session_.ResetSelectedMark(); });
}

PageSaid PageSession::ResetAllMarks() {
  return Said([&] { session_.ResetAllMarks(); });
}

PageSaid PageSession::FitColors() {
  return Said([&] { session_.FitColors(); });
}

PageSaid PageSession::ShowHelp() {
  return Said([&] { session_.ShowHelp(); });
}

PageSaid PageSession::ShowAbout() {
  return Said([&] { session_.ShowAbout(); });
}

PageSaid PageSession::SetPhone(const std::string& name) {
  const std::optional<PhonePreset> phone = FindPhone(name);
  if (!phone) return {"", "Нет такого телефона: «" + name + "»"};
  return Said([&] { session_.ChooseTarget(PictureTarget::Of(*phone)); });
}

PageSaid PageSession::SetScreen(int width, int height) {
  return Said([&] {
    dialogs_.ScreenSize = ScreenSizeText(ScreenSize{width, height});
    session_.ChooseOtherScreen();
  });
}

std::string PageSession::PhoneName() const { return session_.Target().PresetName.value_or(""); }

PageSaid PageSession::SetHolidays(bool on) {
  return Said([&] { session_.MarkPublicHolidays(on); });
}

PageSaid PageSession::UseCalendar(const std::string& name, CalendarYear first) {
  return Said([&] { session_.UseCalendar(name, std::move(first)); });
}

void PageSession::AddCalendarYear(CalendarYear year) { session_.AddCalendarYear(CalendarName(), std::move(year)); }

PageSaid PageSession::DropCalendar() {
  return Said([&] { session_.StopCalendarDates(); });
}

std::string PageSession::CalendarName() const {
  const std::vector<CalendarFileSource>& calendars = session_.Sources().Calendars;
  return calendars.empty() ? std::string() : calendars.front().Name;
}

PageSaid PageSession::LoadColors(const std::string& bytes, const std::string& name) {
  return FileSaid("Файл цветов", name, [&] { session_.LoadColorsText(bytes); });
}

PageSaid PageSession::LoadMarks(const std::string& bytes, const std::string& name) {
  return FileSaid("Файл пометок", name, [&] { session_.LoadMarksText(bytes); });
}

namespace {

PageFile TextFile(std::string name, const std::string& text) {
  return {std::move(name), std::vector<std::uint8_t>(text.begin(), text.end()), ""};
}

}  // namespace

PageFile PageSession::SaveColors() const { return TextFile(ColorSchemeFileName, session_.ColorsText()); }

PageFile PageSession::SaveMarks() const { return TextFile(DateMarksFileName(Month()), session_.MarksText()); }

WallpaperRecipe PageSession::Recipe() const {
  WallpaperRecipe recipe = session_.Recipe();
  recipe.Settings.ReportColors = true;
  return recipe;
}

std::vector<std::uint8_t> PageSession::PictureRgba() const {
  CalendarPicture picture;
  ComposeRecipeMonth(session_.Recipe(), Month(), picture);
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
  WallpaperRecipe recipe = Recipe();
  const OutputFormat* output = FindOutputFormat(format);
  if (output == nullptr) throw std::invalid_argument("format");
  recipe.Settings.Format = *output;
  recipe.Settings.ShownOnDisplay = asPhone;
  ExportedFile file = RenderRecipeMonth(recipe, Month());
  return {file.Name, std::move(file.Bytes), Lines(file.Warnings)};
}

// Every month of the year in the scheme; the marks are the month shown's own.
std::vector<PageFile> PageSession::YearFiles() const {
  WallpaperRecipe year = Recipe();
  year.Month = 0;
  std::vector<PageFile> files;
  for (ExportedFile& file : RenderRecipe(year))
    files.push_back({file.Name, std::move(file.Bytes), Lines(file.Warnings)});
  return files;
}

std::string PageSession::ShownCaption() const { return ShownPictureCaption(session_.Target()); }

// The report the window's preview shows for the picture composed, here the picture drawn live.
std::string PageSession::ColorReport() const {
  CalendarPicture picture;
  std::optional<GifColorReport> report;
  ComposeRecipeMonth(session_.Recipe(), Month(), picture, [&](const CalendarModel& composedFrom) {
    report = ReportGifColors(picture, composedFrom, {}, session_.Target().Display);
  });
  return ColorReportText(*report);
}

std::string PageSession::Fragment() const { return RecipeText(session_.Recipe()); }

// The link is understood whole before anything changes, so one that means nothing changes
// nothing; a link changed while the page is open is one step, taken back whole.
PageSaid PageSession::ApplyFragment(const std::string& text, bool record) {
  std::optional<WallpaperRecipe> recipe;
  try {
    recipe = ReadRecipeText(text, session_.Recipe());
  } catch (const std::exception& error) {
    return {"", error.what()};
  }
  PageSaid said = Said([&] {
    if (record) {
      session_.ApplyRecipe(LinkStepName, *recipe);
    } else {
      session_.StartWith(*recipe);
    }
  });
  if (!said.Error.empty()) said.Error = "Ссылка не понята: " + said.Error;
  return said;
}

}  // namespace tarvin::web

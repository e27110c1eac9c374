/*
 * Builds PageSession on an EditingSession: every command runs inside Said, which clears the
 * PageDialogs, lets the caller set the answer that the command's dialog will take (a colour, a
 * screen size), runs the command and returns the message and error it left, with their quotes
 * shortened. Reads go straight to the session's model, target, sources and background. The live
 * picture, the preview's report and every file are made from the session's recipe for the month
 * shown. Beside the class, the free helpers sort dropped files by extension, shorten quotes, read
 * one year of an .ics file and list the help's sources.
 */
#include "web/page_session.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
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

// Packs the colour as 0xRRGGBB: (0x12, 0x34, 0x56) gives 0x123456. FromRgb below takes it apart
// again and ignores any bits above the low 24.
int ToRgb(TColor color) {
  const Rgb rgb = ColorToRgb(color);
  return (rgb.Red << 16) | (rgb.Green << 8) | rgb.Blue;
}

TColor FromRgb(int rgb) {
  return MakeColor(static_cast<std::uint8_t>((rgb >> 16) & 0xFF), static_cast<std::uint8_t>((rgb >> 8) & 0xFF),
                   static_cast<std::uint8_t>(rgb & 0xFF));
}

// Roles are 0..ColorRoleCount-1 in AllColorRoles' order; anything else throws std::out_of_range to
// the page's caller, and no step is taken.
ColorRole RoleAt(int role) {
  if (role < 0 || role >= static_cast<int>(ColorRoleCount)) throw std::out_of_range("colour role");
  return AllColorRoles[static_cast<std::size_t>(role)];
}

// Every line ends in "\n", the last one too; an empty list gives "".
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The zone database the module carries keeps its links (old names such as Europe/Kiev) as a
// list, "NAME TARGET" a line, the target relative to the link's folder; made links again once.
void RestoreZoneLinks() {
  // The static's initialiser runs on the first call only; a missing list reads nothing. Each "NAME
  // TARGET" pair is read by whitespace, and a link that cannot be made (already there, folder not
  // writable) is skipped without stopping the rest.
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

// How a picture gets onto a phone of the list, beside the window's guide; every line rests on a
// source of HelpSources (the T68i's white paper, reviews of the T300, notes of people who sent
// pictures to these phones, Debian 12's package lists).
constexpr const char* TransferGuide[] = {
    "Как перенести картинку на старый телефон:",
    "",
    "• С современного телефона: сохраните на нём картинку и отправьте её на старый телефон по Bluetooth как "
    "«Object Push» (OBEX Object Push). Так же и с компьютера: «File Transfer» между компьютером и таким "
    "телефоном упирался в проверку подлинности.",
    "• С компьютера: по инфракрасному порту (IrDA), по Bluetooth или по кабелю телефона. Sony Ericsson T68i "
    "принимает фоновую картинку по кабелю, по IrDA, по Bluetooth, с другого телефона, по WAP и в MMS; GIF "
    "до 160 × 120 (видно 101 × 80), JPEG до 640 × 480; у анимации на фоне виден только первый кадр.",
    "• Кабель Sony Ericsson в режиме OBEX требует управления потоком RTS/CTS; на дешёвых кабелях передача "
    "зависает на «synchronizing».",
    "• Телефоны Nokia принимают файлы с компьютера через gammu (gammu --addfile или nokiaaddfile) по кабелю или "
    "по Bluetooth.",
    "• Motorola T720 ставит обоями только GIF; GIF 120 × 160 заполняет весь экран; картинку на него скачивали "
    "по воздуху, по адресу в сети.",
    "• В Debian 12 для отправки с компьютера есть пакеты obexftp, openobex-apps, bluez-obexd, ussp-push, gammu "
    "и gnokii.",
    "",
    "Без Bluetooth из телефонов списка: Sony Ericsson T300 — у него только инфракрасный порт и передача данных. "
    "Про остальные смотрите руководство телефона.",
    "",
    "Источники:",
};

// Counted in characters (a lead byte and its continuation bytes), not bytes.
constexpr std::size_t LongestQuote = 80;

// Continuation bytes have the form 10xxxxxx.
bool IsUtf8Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// C0 controls, DEL, and the marks that turn text around or hide it (U+200E/F, U+202A..E,
// U+2066..9), as UTF-8.
bool IsUnshownCharacter(std::string_view character) {
  // The marks listed above are all three-byte sequences E2 80 xx or E2 81 xx: U+200E is E2 80 8E,
  // U+202A is E2 80 AA, U+2066 is E2 81 A6. Any other length is shown as is.
  if (character.size() == 1) return static_cast<unsigned char>(character[0]) < 0x20 || character[0] == 0x7F;
  if (character.size() != 3 || character[0] != '\xE2') return false;
  const auto last = static_cast<unsigned char>(character[2]);
  if (character[1] == '\x80') return last == 0x8E || last == 0x8F || (last >= 0xAA && last <= 0xAE);
  return character[1] == '\x81' && last >= 0xA6 && last <= 0xA9;
}

}  // namespace

std::vector<PageLink> HelpSources() {
  return {
      {"Sony Ericsson T68i, White Paper, апрель 2002: «Image format technical data»",
       "https://manualsdump.com/en/manuals/sony_ericsson-t68ie/221772/67"},
      {"Esato: обзор Sony Ericsson T300 (нет Bluetooth)", "https://www.esato.com/news/sony-ericsson-t300-review-23"},
      {"iDNES: Sony Ericsson T300 (инфракрасный порт, передача данных)",
       "https://mobil.idnes.cz/sony-ericsson-t300-8211-high-end-pro-nenarocne-preview-fw4-/"
       "mob_sonyericsson.aspx?c=A021006_5171143_telefony"},
      {"David Wragg: Bluetooth, «Object Push» и «File Transfer»",
       "https://david.wragg.org/blog/2007/03/how-to-make-ibm-t60-running-fedora-core.html"},
      {"OpenOBEX: телефоны Sony Ericsson (кабель, RTS/CTS)",
       "http://dev.zuckschwerdt.org/openobex/SupportedPhonesSonyEricsson"},
      {"Nokia и gammu по кабелю и Bluetooth",
       "https://veromarybrrr.wordpress.com/2010/03/26/mobile-phone-to-computer-under-linux/"},
      {"Nokia и gammu: gammu --addfile",
       "http://vaguevagaries.blogspot.com/2010/01/no-nokia-pc-suite-on-mac-try-gammu.html"},
      {"Colin Fahey: картинки для Motorola T720",
       "http://www.colinfahey.com/oldpages/2002dec14_j2me_cell_phone/mobile_images.htm"},
  };
}

// The extension is taken from the last dot and lower-cased with the dot kept: "Photo.JPG" gives
// ".jpg" and so "picture", "archive.tar.gz" gives ".gz" and so "", a name with no dot gives "".
std::string DroppedFileKind(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return "";
  std::string extension = name.substr(dot);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* kind : {".tvc", ".tvd", ".ics"}) {
    if (extension == kind) return kind;
  }
  for (const char* picture : {".jpg", ".jpeg", ".png", ".gif", ".bmp", ".webp"}) {
    if (extension == picture) return "picture";
  }
  return "";
}

// Goes through ShortenedQuotes so that a long or odd file name is cut like any other quote.
std::string DroppedFileRefusal(const std::string& name) {
  return ShortenedQuotes("Файл «" + name +
                         "» не открыт: на страницу можно перетащить файл цветов (.tvc), пометок календаря (.tvd), "
                         "календарь (.ics) или картинку за календарём (.jpg, .png, .gif, .bmp, .webp).");
}

// Text outside quotes is copied unchanged. Each « is copied, then at most LongestQuote characters
// of the quote with unshown ones replaced, then "…" if more follow; the rest of that quote is
// skipped. A quote of 100 characters keeps 80 and "…". An unclosed « runs to the end of the
// message, and a « inside a quote counts as one of its characters.
std::string ShortenedQuotes(const std::string& message) {
  static constexpr std::string_view Open = "«";
  static constexpr std::string_view Close = "»";
  static constexpr std::string_view Unshown = "\uFFFD";
  std::string shortened;
  std::size_t at = 0;
  while (at < message.size()) {
    const std::size_t open = message.find(Open, at);
    if (open == std::string::npos) break;
    shortened.append(message, at, open + Open.size() - at);
    std::size_t close = message.find(Close, open + Open.size());
    if (close == std::string::npos) close = message.size();
    std::size_t characters = 0;
    std::size_t i = open + Open.size();
    while (i < close) {
      // A stray continuation byte at a character's start is grouped with those after it into one
      // character.
      std::size_t next = i + 1;
      while (next < close && IsUtf8Continuation(static_cast<unsigned char>(message[next]))) ++next;
      if (++characters > LongestQuote) {
        shortened += "…";
        break;
      }
      const std::string_view character(message.data() + i, next - i);
      shortened += IsUnshownCharacter(character) ? Unshown : character;
      i = next;
    }
    // The » itself is not copied here: the next find starts at it, and the next append copies it
    // with the text that follows.
    at = close;
  }
  // The text after the last quote, or the whole message when it has none.
  if (at < message.size()) shortened.append(message, at);
  return shortened;
}

// The zone links are made before the first read; the reader is asked for the one year alone, from
// `year` to `year`.
CalendarYear ReadCalendarYear(std::string bytes, const std::string& name, int year) {
  RestoreZoneLinks();
  return CalendarYearOf(ReadIcsCalendarBytes(name, std::move(bytes), year, year), year);
}

// The clock stays on the day given. clock_ and dialogs_ are declared before session_, so both
// already exist when session_ is built on them.
PageSession::PageSession(int todayYear, int todayMonth, int todayDay)
    : clock_(std::make_unique<DayClock>(EncodeDate(todayYear, todayMonth, todayDay))),
      session_(dialogs_, *clock_, nullptr, FailedSteps::TakenBack) {}

PageSession::~PageSession() = default;

// Clearing first drops the words of any earlier command; clearing after drops an answer the
// command never asked for, so a colour set for one command cannot answer the next command's
// dialog. A command that throws skips both the return and the second clear.
template <typename Command>
PageSaid PageSession::Said(Command&& command) {
  dialogs_.Clear();
  command();
  PageSaid said{ShortenedQuotes(dialogs_.Message), ShortenedQuotes(dialogs_.Error)};
  dialogs_.Clear();
  return said;
}

// The reader's own message (the window's, in English for a bad colour text) after a Russian
// line that says which file was not loaded.
template <typename Command>
PageSaid PageSession::FileSaid(const std::string& what, const std::string& name, Command&& command) {
  // Only the error gets the prefix, e.g. "Файл цветов «a.tvc» не загружен: " and the reader's
  // words; it is shortened again so the file name is cut as well.
  PageSaid said = Said(std::forward<Command>(command));
  if (!said.Error.empty()) said.Error = ShortenedQuotes(what + " «" + name + "» не загружен: " + said.Error);
  return said;
}

// Cells 1..DayCellCount of the model as shown, in order: element 0 is cell 1.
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
  // An unknown name returns an empty PageSaid and runs nothing.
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
  // A cell outside 1..DayCellCount or one without a day is ignored, and the selection stays.
  if (cell < 1 || cell > DayCellCount || !session_.Model().Grid().DayOf(cell)) return;
  session_.SelectCell(cell);
}

void PageSession::PressGridKey(const std::string& key) {
  static const std::map<std::string, GridKey> keys = {{"ArrowRight", GridKey::Right}, {"ArrowLeft", GridKey::Left},
                                                      {"ArrowDown", GridKey::Down},   {"ArrowUp", GridKey::Up},
                                                      {"Home", GridKey::Home},        {"End", GridKey::End}};
  // An unknown key is ignored.
  if (const auto found = keys.find(key); found != keys.end()) session_.PressGridKey(found->second);
}

// The role is checked before Said, so a bad one throws before the dialogs are touched. The colour
// waits in dialogs_.Color for PickColor, which ChangeRole's dialog calls.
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

// The session's help, then an empty line, then each line of TransferGuide on a line of its own.
PageSaid PageSession::ShowHelp() {
  PageSaid said = Said([&] { session_.ShowHelp(); });
  said.Text += "\n";
  for (const char* line : TransferGuide) said.Text += std::string("\n") + line;
  return said;
}

PageSaid PageSession::ShowAbout() {
  return Said([&] { session_.ShowAbout(); });
}

// An unknown name is answered with an error and runs no command.
PageSaid PageSession::SetPhone(const std::string& name) {
  const std::optional<PhonePreset> phone = FindPhone(name);
  if (!phone) return {"", ShortenedQuotes("Нет такого телефона: «" + name + "»")};
  return Said([&] { session_.ChooseTarget(PictureTarget::Of(*phone)); });
}

// The size goes in as the text the dialog would hold; a size the check refuses becomes the error,
// the dialog returns nothing and the target stays.
PageSaid PageSession::SetScreen(int width, int height) {
  return Said([&] {
    dialogs_.ScreenSize = ScreenSizeText(ScreenSize{width, height});
    session_.ChooseOtherScreen();
  });
}

// A screen without a preset name gives "".
std::string PageSession::PhoneName() const { return session_.Target().PresetName.value_or(""); }

PageSaid PageSession::SetHolidays(bool on) {
  return Said([&] { session_.MarkPublicHolidays(on); });
}

PageSaid PageSession::UseCalendar(const std::string& name, CalendarYear first) {
  return Said([&] { session_.UseCalendar(name, std::move(first)); });
}

// The year is added under the first calendar source's name, "" when there is none.
void PageSession::AddCalendarYear(CalendarYear year) { session_.AddCalendarYear(CalendarName(), std::move(year)); }

PageSaid PageSession::DropCalendar() {
  return Said([&] { session_.StopCalendarDates(); });
}

std::string PageSession::CalendarName() const {
  const std::vector<CalendarFileSource>& calendars = session_.Sources().Calendars;
  return calendars.empty() ? std::string() : calendars.front().Name;
}

// The bytes go to the session's text reader; a failure gets the "Файл цветов «name» не загружен: "
// prefix.
PageSaid PageSession::LoadColors(const std::string& bytes, const std::string& name) {
  return FileSaid("Файл цветов", name, [&] { session_.LoadColorsText(bytes); });
}

PageSaid PageSession::LoadMarks(const std::string& bytes, const std::string& name) {
  return FileSaid("Файл пометок", name, [&] { session_.LoadMarksText(bytes); });
}

namespace {

// The bytes are the text's own bytes, with no warnings.
PageFile TextFile(std::string name, const std::string& text) {
  return {std::move(name), std::vector<std::uint8_t>(text.begin(), text.end()), ""};
}

}  // namespace

PageFile PageSession::SaveColors() const { return TextFile(ColorSchemeFileName, session_.ColorsText()); }

// Named after the month shown.
PageFile PageSession::SaveMarks() const { return TextFile(DateMarksFileName(Month()), session_.MarksText()); }

// ReportColors is set on a copy for files only; PictureRgba and ColorReport use the session's
// recipe without it.
WallpaperRecipe PageSession::Recipe() const {
  WallpaperRecipe recipe = session_.Recipe();
  recipe.Settings.ReportColors = true;
  return recipe;
}

// Rows from the top, four bytes a pixel with alpha always 0xFF: 176 × 208 gives 146432 bytes. The
// reserve is multiplied in size_t, not int.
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

// An unknown format throws std::invalid_argument before anything is rendered.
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
  // Month 0 on the copy asks RenderRecipe for the whole year; each file's warnings are joined one
  // a line.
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
  // Only the Report of the composed preview is used.
  return ColorReportText(PreviewRecipeMonth(session_.Recipe(), Month()).Report);
}

std::string PageSession::Fragment() const { return RecipeText(session_.Recipe()); }

// The link is understood whole before anything changes, so one that means nothing changes
// nothing; a link changed while the page is open is one step, taken back whole.
PageSaid PageSession::UsePicture(const std::string& name, int width, int height, std::vector<std::uint8_t> rgba) {
  // The product is taken in long long so two sides up to MaxSide cannot overflow int; the buffer
  // must hold exactly four bytes a pixel, so 100 × 50 needs 20000. A refusal runs no command, so
  // nothing changes and no step is taken.
  const long long pixels = static_cast<long long>(width) * height;
  if (width < 1 || height < 1 || width > BackgroundPicture::MaxSide || height > BackgroundPicture::MaxSide ||
      pixels > BackgroundPicture::MaxPixels || static_cast<long long>(rgba.size()) != pixels * 4) {
    return {"", ShortenedQuotes("Картинка «" + name + "» не загружена: её размер не тот, что сказан.")};
  }
  auto picture = std::make_shared<BackgroundPicture>();
  picture->Name = name;
  picture->Width = width;
  picture->Height = height;
  picture->Rgba.assign(rgba.begin(), rgba.end());
  return Said([&] { session_.UseBackground({std::move(picture)}); });
}

PageSaid PageSession::RemovePicture() {
  return Said([&] { session_.RemoveBackground(); });
}

std::string PageSession::BackgroundName() const {
  // The picture for the month shown; none gives "".
  const BackgroundPicture* picture = session_.Background().PictureOf(Month());
  return picture ? picture->Name : "";
}

PageSaid PageSession::SetPictureWhole(bool whole) {
  // Whole means Contain, otherwise Cover.
  return Said([&] { session_.SetBackgroundFit(whole ? BackgroundFit::Contain : BackgroundFit::Cover); });
}

PageSaid PageSession::SetPictureFocus(int x, int y) {
  // Each coordinate is clamped to 0..100 per cent: (150, -5) becomes (100, 0).
  return Said([&] { session_.SetBackgroundFocus({std::clamp(x, 0, 100), std::clamp(y, 0, 100)}); });
}

PageSaid PageSession::SetCalendarPlace(const std::string& name) {
  // An unknown name is answered with an error and runs no command.
  const CalendarPlaceName* place = FindCalendarPlace(name);
  if (place == nullptr) return {"", ShortenedQuotes("Нет такого места календаря: «" + name + "».")};
  return Said([&] { session_.SetCalendarPlace(place->Place); });
}

std::string PageSession::CalendarAt() const { return std::string(NameOf(session_.Background().Place).Name); }

PageSaid PageSession::SetCalendarScale(int scale) {
  // Clamped to 0..LargestCalendarScale().
  return Said([&] { session_.SetCalendarScale(std::clamp(scale, 0, LargestCalendarScale())); });
}

PageSaid PageSession::SetShowsPicture(int role, bool shows) {
  return Said([&] { session_.SetShowsPicture(RoleAt(role), shows); });
}

bool PageSession::ShowsPicture(int role) const { return session_.Model().Scheme().ShowsPicture(RoleAt(role)); }

std::string PageSession::PictureMissingText() {
  return "Ссылка сделана с картинкой за календарём, но сама картинка в ссылке не хранится: выберите её снова "
         "(«Картинка за календарём...»). Пока её нет, календарь показан без неё.";
}

// The text is read against the current recipe before any command runs; a reading failure returns
// its message, shortened, and leaves the session and pictureWanted_ as they were. With `record`
// the recipe becomes one step named LinkStepName; without it the session starts from it, with no
// step.
PageSaid PageSession::ApplyFragment(const std::string& text, bool record) {
  std::optional<WallpaperRecipe> recipe;
  try {
    recipe = ReadRecipeText(text, session_.Recipe());
    pictureWanted_ = RecipeTextWantsPicture(text);
  } catch (const std::exception& error) {
    return {"", ShortenedQuotes(error.what())};
  }
  PageSaid said = Said([&] {
    if (record) {
      session_.ApplyRecipe(LinkStepName, *recipe);
    } else {
      session_.StartWith(*recipe);
    }
  });
  // The prefix is added after Said has shortened the session's error.
  if (!said.Error.empty()) said.Error = "Ссылка не понята: " + said.Error;
  return said;
}

}  // namespace tarvin::web

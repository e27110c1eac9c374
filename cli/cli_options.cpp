#include "cli/cli_options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <sstream>

#include "dates/russian_holidays.h"
#include "model/calendar_date.h"
#include "picture/files/picture_file.h"
#include "picture/phone_captions.h"
#include "platform/ascii_text.h"

namespace tarvin::cli {
namespace {

// Exactly `digits` decimal digits.
std::optional<int> FixedNumber(const std::string& text, std::size_t digits) {
  if (text.size() != digits) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// name itself when it is one of names, or a usage error that lists every name:
// "<unknown> «name»: a, b или c", unknown as "неизвестный формат".
std::string KnownName(const std::vector<std::string>& names, const std::string& name, const std::string& unknown) {
  std::string known;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return name;
    known += (i == 0 ? "" : i + 1 == names.size() ? " или " : ", ") + names[i];
  }
  throw UsageError(unknown + " «" + name + "»: " + known);
}

// --reduce and --dither each ask for a reduction; the one not given keeps its default.
GifReductionOptions& ReductionAsked(CliOptions& options) {
  if (!options.Reduction) options.Reduction.emplace();
  return *options.Reduction;
}

void ParseMonthOrYear(const std::string& text, CliOptions& options) {
  const auto year = FixedNumber(text.substr(0, 4), 4);
  int month = 0;
  if (text.size() == 7 && text[4] == '-') {
    month = FixedNumber(text.substr(5), 2).value_or(-1);
  } else if (text.size() != 4) {
    month = -1;
  }
  if (!year || *year < MinYear || month < 0) {
    throw UsageError("неверный месяц или год «" + text + "»: нужно ГГГГ-ММ или ГГГГ, годы 0001..9999");
  }
  if (text.size() == 7 && (month < 1 || month > MonthsInYear)) {
    throw UsageError("неверный месяц «" + text + "»: месяцы 01..12");
  }
  options.Year = *year;
  options.Month = month;
}

// A share of the picture's width or height, "30" or "30%": a whole number 0..100.
std::optional<int> Percent(std::string_view text) {
  if (!text.empty() && text.back() == '%') text.remove_suffix(1);
  if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  if (value > 100) return std::nullopt;
  return value;
}

// "30,70" or "30%,70%": the point of the picture a cover fit keeps in view.
FocusPoint ParseFocus(const std::string& text) {
  const std::size_t comma = text.find(',');
  const std::optional<int> x = Percent(std::string_view(text).substr(0, comma));
  const std::optional<int> y =
      comma == std::string::npos ? std::nullopt : Percent(std::string_view(text).substr(comma + 1));
  if (!x || !y) {
    throw UsageError("неверная точка фокуса «" + text +
                     "»: нужно X,Y — доли ширины и высоты картинки в целых процентах от 0 до 100, например 30,70 "
                     "или 30%,70%");
  }
  return {*x, *y};
}

inline constexpr std::array<BackgroundFit, 2> BackgroundFits = {BackgroundFit::Cover, BackgroundFit::Contain};

std::vector<std::string> FitNames() {
  std::vector<std::string> names;
  for (const BackgroundFit fit : BackgroundFits) names.emplace_back(NameOf(fit));
  return names;
}

std::vector<std::string> PlaceNames() {
  std::vector<std::string> names;
  for (const CalendarPlaceName& place : CalendarPlaceNames) names.emplace_back(place.Name);
  return names;
}

BackgroundFit FitNamed(const std::string& name) {
  KnownName(FitNames(), name, "неизвестный способ вписать картинку");
  return name == NameOf(BackgroundFit::Cover) ? BackgroundFit::Cover : BackgroundFit::Contain;
}

// "digits,month" or "none": the roles that show the picture, each named once or more.
std::vector<ColorRole> ParsePictureRoles(const std::string& text) {
  if (text == "none") return {};
  std::vector<std::string> known;
  for (const ColorRole role : AllColorRoles) known.emplace_back(PictureRoleName(role));
  known.push_back("none");
  std::vector<ColorRole> roles;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string name = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (name == "none") throw UsageError("none в --picture-roles пишется одно, без других элементов: «" + text + "»");
    if (name.empty()) throw UsageError("пустое имя элемента в --picture-roles «" + text + "»");
    KnownName(known, name, "неизвестный элемент календаря");
    roles.push_back(*std::find_if(AllColorRoles.begin(), AllColorRoles.end(),
                                  [&](ColorRole role) { return PictureRoleName(role) == name; }));
    if (comma == std::string::npos) return roles;
    start = comma + 1;
  }
}

// The glyph factor asked for must be one the screen holds, 1 up to the largest.
int CalendarScale(const std::string& text, const PictureTarget& target) {
  const int largest = PictureLayout::LargestScale(target.Layout.Width, target.Layout.Height);
  int scale = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
  if (error != std::errc{} || end != text.data() + text.size() || scale < 1 || scale > largest) {
    throw UsageError("неверный масштаб календаря «" + text + "»: для экрана " + ScreenSizeText(target.Screen()) +
                     (largest == 1 ? " — только 1" : " — целое число от 1 до " + std::to_string(largest)));
  }
  return scale;
}

// The options that say how the picture behind the calendar is shown, and so mean nothing without
// one: a calendar of flat colours keeps its place, size and colours whatever they say.
bool IsPictureOption(const std::string& argument) {
  for (const char* option :
       {"--background-fit", "--background-focus", "--calendar-at", "--calendar-scale", "--picture-roles"}) {
    if (argument == option) return true;
  }
  return false;
}

// "240x320" as a target without a known display.
PictureTarget ScreenTarget(const std::string& text) {
  try {
    return PictureTarget::OfScreen(text);
  } catch (const ScreenSizeError& error) {
    throw UsageError(error.what());
  }
}

}  // namespace

CliOptions ParseArguments(const std::vector<std::string>& arguments) {
  CliOptions options;
  bool haveDate = false;
  bool formatGiven = false;
  std::optional<PhonePreset> phone;
  std::optional<PictureTarget> screen;
  std::optional<std::string> scale;
  // The first option that only means something with a picture, to name it when there is none.
  std::optional<std::string> backgroundOption;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= arguments.size()) throw UsageError("у параметра " + argument + " нет значения");
      return arguments[++i];
    };
    if (!backgroundOption && IsPictureOption(argument)) backgroundOption = argument;
    if (argument == "-h" || argument == "--help") {
      options.Help = true;
    } else if (argument == "--version") {
      options.Version = true;
    } else if (argument == "-o") {
      options.OutputFile = value();
    } else if (argument == "--out-dir") {
      options.OutputDir = value();
    } else if (argument == "--scheme") {
      if (options.SchemeFile) throw UsageError("файл цветов (--scheme) можно указать только один раз");
      options.SchemeFile = value();
    } else if (argument == "--marks") {
      options.MarksFiles.push_back(value());
    } else if (argument == "--holidays") {
      const std::string& country = value();
      if (!EqualIgnoringAsciiCase(country, "ru"))
        throw UsageError("неизвестные праздники «" + country + "»: есть только ru");
      options.PublicHolidays = true;
    } else if (argument == "--ics") {
      options.CalendarFiles.push_back(value());
    } else if (argument == "--format") {
      formatGiven = true;
      options.Format = *FindOutputFormat(KnownName(OutputFormatNames(), value(), "неизвестный формат"));
    } else if (argument == "--phone") {
      const std::string& name = value();
      if (name == "list") {
        options.ListPhones = true;
        continue;
      }
      const auto found = FindPhone(name);
      if (!found) throw UsageError("неизвестный телефон «" + name + "»: список — tarvin-cli --phone list");
      phone = *found;
    } else if (argument == "--screen") {
      screen = ScreenTarget(value());
    } else if (argument == "--as-phone") {
      options.AsPhone = true;
    } else if (argument == "--background") {
      if (options.BackgroundPath) throw UsageError("картинку (--background) можно указать только одну");
      options.BackgroundPath = value();
    } else if (argument == "--background-fit") {
      options.Background.Fit = FitNamed(value());
    } else if (argument == "--background-focus") {
      options.Background.Focus = ParseFocus(value());
    } else if (argument == "--calendar-at") {
      options.Background.Place =
          FindCalendarPlace(KnownName(PlaceNames(), value(), "неизвестное место календаря"))->Place;
    } else if (argument == "--calendar-scale") {
      scale = value();
    } else if (argument == "--picture-roles") {
      options.PictureRoles = ParsePictureRoles(value());
    } else if (argument == "--reduce") {
      ReductionAsked(options).Method = KnownName(GifReductionNames(), value(), "неизвестный способ уменьшения цветов");
    } else if (argument == "--dither") {
      ReductionAsked(options).Dither = KnownName(GifDitherNames(), value(), "неизвестный способ рассеивания ошибки");
    } else if (!argument.empty() && argument[0] == '-' && argument != "-") {
      throw UsageError("неизвестный параметр " + argument);
    } else if (haveDate) {
      throw UsageError("лишний аргумент «" + argument + "»");
    } else {
      ParseMonthOrYear(argument, options);
      haveDate = true;
    }
  }
  // A phone brings its own screen, and a bare screen has no display to show the picture on.
  if (phone && screen) {
    throw UsageError(
        "--phone и --screen вместе не указываются: экран задаёт телефон, а --screen — размер без телефона");
  }
  if (options.AsPhone && screen) {
    throw UsageError("--as-phone показывает картинку на экране телефона, а у --screen телефона нет: укажите --phone");
  }
  options.Target = screen ? *screen : phone ? PictureTarget::Of(*phone) : PictureTarget::Default();
  if (options.AsPhone) {
    // The display's colours are what the GIF becomes on the phone; a GIF of them would be
    // reduced once more, so the picture is written losslessly.
    if (formatGiven && options.Format.Name == GifFormat.Name) {
      throw UsageError("--as-phone пишет картинку экрана телефона, не GIF: --format png или ppm");
    }
    if (!formatGiven) options.Format = PngFormat;
  }
  if (options.Help || options.Version || options.ListPhones) return options;
  if (backgroundOption && !options.BackgroundPath) {
    throw UsageError(*backgroundOption + " без --background ничего не меняет: за календарём нет картинки");
  }
  if (scale) options.Background.CalendarScale = CalendarScale(*scale, options.Target);
  if (!haveDate) throw UsageError("не указан месяц (ГГГГ-ММ) или год (ГГГГ)");
  if (options.Month == 0 && options.OutputFile)
    throw UsageError("-o задаёт файл одного месяца; для года есть --out-dir");
  if (options.Month != 0 && options.OutputDir) throw UsageError("--out-dir задаёт папку для года; для месяца есть -o");
  return options;
}

std::string_view PictureRoleName(ColorRole role) {
  switch (role) {
    case ColorRole::DigitColor: return "digits";
    case ColorRole::DayBackColor: return "digits-back";
    case ColorRole::CalendarBackColor: return "background";
    case ColorRole::MonthYearColor: return "month";
    case ColorRole::WeekdayNameColor: return "weekdays";
    case ColorRole::WeekdayBackColor: return "weekdays-back";
    case ColorRole::SundayColor: return "weekend";
    case ColorRole::SundayBackColor: return "weekend-back";
  }
  return "";
}

std::string PhoneListText() {
  std::ostringstream text;
  for (const PhonePreset& phone : PhonePresets()) {
    text << PhoneListLine(phone) << "\n";
  }
  return text.str();
}

namespace {

// The help's options stand at the left, their descriptions from this column on, wrapped by word
// so that no line is longer than HelpWidth characters.
inline constexpr std::size_t DescriptionColumn = 24;
inline constexpr std::size_t HelpWidth = 80;

// Characters, not bytes: the help is Russian in UTF-8.
std::size_t CharacterCount(const std::string& text) {
  std::size_t count = 0;
  for (const char byte : text) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

// A word the next one stays with on its line, as Russian sets type: a number ("8 марта", "101 × 80") or a
// short word ("с предупреждением", "и 9"); and a dash never starts a line.
bool HoldsNextWord(const std::string& word) {
  return CharacterCount(word) <= 2 || word.find_first_not_of("0123456789–× ") == std::string::npos;
}

// text's words after `lead`, the lines after the first indented by `indent`, none longer than
// HelpWidth unless one word is.
std::string Wrapped(std::string lead, const std::string& text, std::size_t indent) {
  std::vector<std::string> words;
  std::istringstream split(text);
  for (std::string word; split >> word;) {
    if (!words.empty() && (word.rfind("—", 0) == 0 || HoldsNextWord(words.back()))) {
      words.back() += " " + word;
    } else {
      words.push_back(word);
    }
  }
  std::string wrapped;
  std::string line = std::move(lead);
  bool lineHasWords = false;
  for (const std::string& word : words) {
    if (lineHasWords && CharacterCount(line) + 1 + CharacterCount(word) > HelpWidth) {
      wrapped += line + "\n";
      line = std::string(indent, ' ');
      lineHasWords = false;
    }
    line += (lineHasWords ? " " : "") + word;
    lineHasWords = true;
  }
  return wrapped + line + "\n";
}

void AppendOption(std::string& help, const std::string& option, const std::string& description) {
  std::string lead = "  " + option;
  if (CharacterCount(lead) + 1 > DescriptionColumn) {
    help += lead + "\n";
    lead.clear();
  }
  lead.append(DescriptionColumn - CharacterCount(lead), ' ');
  help += Wrapped(lead, description, DescriptionColumn);
}

// "a, b или c".
std::string Alternatives(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i)
    text += (i == 0 ? "" : i + 1 == items.size() ? " или " : ", ") + items[i];
  return text;
}

// "a|b|c", as a synopsis writes the values an option takes.
std::string Choices(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : "|") + name;
  return text;
}

std::string Marked(const std::string& name, bool isDefault) { return isDefault ? name + " (по умолчанию)" : name; }

std::string HolidaysHelp() {
  return "отметить цветами выходных дней нерабочие дни России: праздники Трудового кодекса (" + RussianHolidaysText() +
         ") и перенесённые выходные — по постановлениям Правительства за " + std::to_string(FirstRussianDecreeYear()) +
         "–" + std::to_string(LastRussianDecreeYear()) +
         " годы, для других лет по правилу Трудового кодекса (с предупреждением)";
}

std::string FormatColorsText(const OutputFormat& format) {
  switch (format.Colors) {
    case FormatColors::GifTable: return "цвета таблицы GIF";
    case FormatColors::OwnUnlessReduced:
      return std::string(format.Lossy
                             ? "сжатие с потерями (качество " + std::to_string(JpegQuality) + ", цвет без прореживания)"
                             : "без потерь") +
             ": цвета картинки, а с --reduce или --dither — цвета, которые сохранит GIF";
    case FormatColors::Own: return "картинка до уменьшения цветов";
  }
  return "";
}

std::string FormatHelp() {
  const CliOptions defaults;
  std::string text = "формат файла: ";
  for (const OutputFormat& format : OutputFormats) {
    if (&format != &OutputFormats.front()) text += "; ";
    text += Marked(std::string(format.Name), format.Name == defaults.Format.Name) + " — " + FormatColorsText(format);
  }
  return text;
}

std::string ReductionHelp() {
  const GifReductionOptions defaults;
  std::string text = "как свести цвета картинки к таблице GIF: ";
  const std::vector<std::string> names = GifReductionNames();
  for (const std::string& name : names) {
    if (name != names.front()) text += ", ";
    text += name + " — " + GifReductionCaption(name) + (name == defaults.Method ? " (по умолчанию, как в окне)" : "");
  }
  return text;
}

std::string DitherHelp() {
  const GifReductionOptions defaults;
  std::vector<std::string> names;
  for (const std::string& name : GifDitherNames()) names.push_back(Marked(name, name == defaults.Dither));
  return "рассеивание ошибки цвета по соседним точкам: " + Alternatives(names);
}

std::string PhoneHelp() {
  const PhonePreset& phone = DefaultPhone();
  return "картинка для экрана этого телефона (по умолчанию " + phone.Name() + ", " +
         ScreenSizeText({phone.Width, phone.Height}) +
         "); регистр, пробелы и дефисы в имени не важны: t610, sony-ericsson-k750; --phone list — список телефонов";
}

std::string ScreenHelp() {
  return "картинка для экрана любого размера, например 176x220: цифры увеличены в целое число раз, клетки растут, "
         "календарь посередине; от " +
         ScreenSizeText(PictureLayout::SmallestScreen()) + " (" + ScreenSizeText(PictureLayout::SmallestWideScreen()) +
         " для широкого экрана) до " + ScreenSizeText({PictureLayout::MaxSide, PictureLayout::MaxSide});
}

std::string PlacesHelp() {
  const CalendarBackground defaults;
  std::vector<std::string> names;
  for (const std::string& name : PlaceNames()) {
    if (name != NameOf(defaults.Place).Name) names.push_back(name);
  }
  return "где стоит календарь над картинкой: " + std::string(NameOf(defaults.Place).Name) +
         " (по умолчанию) — там, где за ним меньше всего подробностей картинки; или " + Alternatives(names);
}

// The largest factor of a tall screen and of the T300's, from the layout's own rule.
std::string ScaleHelp() {
  const auto upTo = [](int width, int height) {
    const int largest = PictureLayout::LargestScale(width, height);
    return "для " + ScreenSizeText({width, height}) +
           (largest == 1 ? " — только 1" : " — до " + std::to_string(largest));
  };
  const PictureLayout t300 = PictureLayout::T300();
  return "во сколько раз увеличены цифры и буквы календаря: целое число от 1 до наибольшего, при котором календарь "
         "помещается на экране (" +
         upTo(240, 320) + ", " + upTo(t300.Width, t300.Height) + "); по умолчанию наибольшее";
}

std::string PictureRolesHelp() {
  std::vector<std::string> roles;
  for (const ColorRole role : AllColorRoles) {
    roles.push_back(std::string(PictureRoleName(role)) + " — " + RoleCaption(role));
  }
  std::string atFirst;
  for (const ColorRole role : AllColorRoles) {
    if (ColorScheme::ShowsPictureAtFirst(role))
      atFirst += (atFirst.empty() ? "" : ", ") + std::string(PictureRoleName(role));
  }
  return "какие элементы календаря показывают картинку вместо своего цвета, через запятую: " + Alternatives(roles) +
         "; none — ни один. Заменяет выбор из --scheme; по умолчанию он, а без --scheme только " + atFirst;
}

}  // namespace

std::string UsageText() {
  std::string help =
      "Использование:\n"
      "  tarvin-cli ГГГГ-ММ [-o ФАЙЛ]        календарь одного месяца\n"
      "  tarvin-cli ГГГГ [--out-dir ПАПКА]   все двенадцать месяцев года\n"
      "\n"
      "Параметры:\n";
  AppendOption(help, "--scheme ФАЙЛ.tvc", "цвета, как их загружает «Загрузить цвета»");
  AppendOption(help, "--marks ФАЙЛ.tvd",
               "пометки дат, как их загружает «Загрузить пометки календаря»: пометки месяца, записанного в "
               "файле, в рисуемом году; можно указать по одному файлу на месяц");
  AppendOption(help, "--holidays ru", HolidaysHelp());
  AppendOption(help, "--ics ФАЙЛ.ics",
               "отметить цветами выходных дней даты событий календаря iCalendar (дни рождения, переносы "
               "выходных); событие со временем отмечает каждый день, который захватывает; можно указать "
               "несколько файлов. Праздники и даты отмечаются в каждом месяце после цветов и пометок; дата, у "
               "которой уже есть своя пометка, её сохраняет. Файл календаря, который нельзя прочитать, — ошибка "
               "(код 1), и ничего не записывается; о пропущенных событиях сообщается в стандартный поток ошибок");
  AppendOption(help, "--format " + Choices(OutputFormatNames()), FormatHelp());
  AppendOption(help, "--reduce СПОСОБ", ReductionHelp());
  AppendOption(help, "--dither СПОСОБ", DitherHelp());
  AppendOption(help, "--phone ТЕЛЕФОН", PhoneHelp());
  AppendOption(help, "--screen ШxВ", ScreenHelp());
  AppendOption(help, "--as-phone",
               "записать картинку такой, какой экран телефона покажет GIF (его число бит на цвет), в формате "
               "png (или --format ppm)");
  AppendOption(help, "--background ФАЙЛ|ПАПКА",
               "картинка за календарём (читаются " + PictureFileFormatsText() +
                   ") или папка картинок: в году они идут по порядку имён, по одной на месяц, а если их меньше "
                   "двенадцати — снова с первой; один месяц берёт картинку своей очереди (апрель из трёх картинок — "
                   "первую). Картинка, которую нельзя прочитать, — ошибка "
                   "(код 1), и ничего не записывается. Параметры ниже без --background — ошибка в командной строке");
  AppendOption(help, "--background-fit " + Choices(FitNames()),
               "cover (по умолчанию) — картинка заполняет экран, лишнее обрезается, а точка фокуса остаётся на "
               "виду; contain — картинка видна целиком, вокруг неё цвет заднего фона");
  AppendOption(help, "--background-focus X,Y",
               "точка картинки, которая остаётся на виду при cover: доли её ширины и высоты в целых процентах от 0 "
               "до 100, например 30,70 или 30%,70%; по умолчанию 50,50 — середина");
  AppendOption(help, "--calendar-at МЕСТО", PlacesHelp());
  AppendOption(help, "--calendar-scale N", ScaleHelp());
  AppendOption(help, "--picture-roles ЭЛЕМЕНТЫ", PictureRolesHelp());
  AppendOption(help, "-o ФАЙЛ",
               "куда записать месяц; по умолчанию предлагаемое имя, например «фев-2025.gif» («фев-2025.png» для "
               "png); «-o -» — на стандартный вывод");
  AppendOption(help, "--out-dir ПАПКА", "куда записать месяцы года; по умолчанию текущая папка");
  AppendOption(help, "-h, --help", "эта справка");
  AppendOption(help, "--version", "версия программы");
  const PhonePreset& phone = DefaultPhone();
  // Built by appending: GCC 12 at -O3 warns (-Wrestrict) of a string inserted at the front.
  std::string same = "Картинка ";
  same += ScreenSizeText({phone.Width, phone.Height});
  same += " для телефона ";
  same += phone.Name();
  same +=
      " получается байт в байт такой же, как «Сохранить GIF» в окне программы при тех же цветах и пометках "
      "(без --reduce и --dither или с --reduce cube --dither none).";
  help += "\n";
  help += Wrapped("", same, 0);
  help += Wrapped("",
                  "Строки «предупреждение: …» в стандартном потоке ошибок говорят о тексте, который GIF сольёт с "
                  "фоном или сделает бледнее 2:1, и о тексте, который уже в окне читается хуже 2:1 («уже в окне "
                  "плохо читается: …»); файл и код выхода от них не меняются.",
                  0);
  help += "Код выхода: 0 — готово, 2 — ошибка в командной строке, 1 — любая другая ошибка.\n";
  return help;
}

}  // namespace tarvin::cli

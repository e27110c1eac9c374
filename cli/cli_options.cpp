/*
 * Turns tarvin-cli's argument list into CliOptions and builds the help text from the same tables
 * the parser accepts. ParseArguments walks the arguments once: an option takes its value from the
 * next argument, and at most one bare argument is read as the month or year. After the loop it
 * checks combinations: phone against screen, --as-phone against screen and GIF, and -o or
 * --out-dir against month or year. Every refusal is a UsageError, which main turns into exit
 * status 2. The help places each option's description at a fixed column and wraps it by word,
 * counting UTF-8 characters rather than bytes.
 */
#include "cli/cli_options.h"

#include <charconv>
#include <sstream>

#include "dates/russian_holidays.h"
#include "model/calendar_date.h"
#include "picture/phone_captions.h"
#include "platform/ascii_text.h"

namespace tarvin::cli {
namespace {

// Exactly `digits` decimal digits.
std::optional<int> FixedNumber(const std::string& text, std::size_t digits) {
  // Checking the length first rejects a short or long field before parsing, so "2025-2" never
  // yields month 2.
  if (text.size() != digits) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Checking `end` rejects trailing junk: for "20x5", from_chars reads 20 and stops at 'x'. A
  // leading minus parses as a negative value, such as "-5" giving -5, which callers reject through
  // their range checks.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// name itself when it is one of names, or a usage error that lists every name:
// "неизвестный <what> «name»: a, b или c".
std::string KnownName(const std::vector<std::string>& names, const std::string& name, const std::string& what) {
  std::string known;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return name;
    // The list of known names is built while searching, so when the throw is reached it holds
    // every name. For {gif, png, ppm} it reads "gif, png или ppm".
    known += (i == 0 ? "" : i + 1 == names.size() ? " или " : ", ") + names[i];
  }
  throw UsageError("неизвестный " + what + " «" + name + "»: " + known);
}

// --reduce and --dither each ask for a reduction; the one not given keeps its default.
GifReductionOptions& ReductionAsked(CliOptions& options) {
  // Both --reduce and --dither edit this one object, so giving both in either order keeps each
  // value, and whichever is absent stays at its default.
  if (!options.Reduction) options.Reduction.emplace();
  return *options.Reduction;
}

void ParseMonthOrYear(const std::string& text, CliOptions& options) {
  // substr on a text shorter than four characters yields a shorter string, which FixedNumber
  // refuses. month stays 0 for a bare year, and -1 marks a malformed form. "2025-02" gives year
  // 2025 and month 2, while "2025-2" gives month -1.
  const auto year = FixedNumber(text.substr(0, 4), 4);
  int month = 0;
  if (text.size() == 7 && text[4] == '-') {
    month = FixedNumber(text.substr(5), 2).value_or(-1);
  } else if (text.size() != 4) {
    month = -1;
  }
  // Four digits cap the year at 9999, so only the lower bound needs checking here.
  if (!year || *year < MinYear || month < 0) {
    throw UsageError("неверный месяц или год «" + text + "»: нужно ГГГГ-ММ или ГГГГ, годы 0001..9999");
  }
  // "2025-00" passes the first check because month is 0, not negative, and is caught here.
  // "2025-13" is caught here too.
  if (text.size() == 7 && (month < 1 || month > MonthsInYear)) {
    throw UsageError("неверный месяц «" + text + "»: месяцы 01..12");
  }
  options.Year = *year;
  options.Month = month;
}

// "240x320" as a target without a known display.
PictureTarget ScreenTarget(const std::string& text) {
  try {
    // Rethrowing as UsageError makes a bad size such as "240y320" exit with status 2, like any
    // other command-line mistake.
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
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // The lambda advances i, so an option's value is never read again as an argument of its own.
    // An option given last with no value throws.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= arguments.size()) throw UsageError("у параметра " + argument + " нет значения");
      return arguments[++i];
    };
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
      // KnownName throws on an unlisted name before FindOutputFormat runs, so the optional is
      // dereferenced only for a name from OutputFormatNames.
      options.Format = *FindOutputFormat(KnownName(OutputFormatNames(), value(), "формат"));
    } else if (argument == "--phone") {
      const std::string& name = value();
      if (name == "list") {
        options.ListPhones = true;
        // "--phone list" sets only ListPhones and leaves any earlier --phone as it was.
        continue;
      }
      const auto found = FindPhone(name);
      if (!found) throw UsageError("неизвестный телефон «" + name + "»: список — tarvin-cli --phone list");
      phone = *found;
    } else if (argument == "--screen") {
      screen = ScreenTarget(value());
    } else if (argument == "--as-phone") {
      options.AsPhone = true;
    } else if (argument == "--reduce") {
      ReductionAsked(options).Method = KnownName(GifReductionNames(), value(), "способ уменьшения цветов");
    } else if (argument == "--dither") {
      ReductionAsked(options).Dither = KnownName(GifDitherNames(), value(), "способ рассеивания ошибки");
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
  // Only one of screen and phone can be set once the checks above pass. With neither, the default
  // target is used.
  options.Target = screen ? *screen : phone ? PictureTarget::Of(*phone) : PictureTarget::Default();
  if (options.AsPhone) {
    // The display's colours are what the GIF becomes on the phone; a GIF of them would be
    // reduced once more, so the picture is written losslessly.
    if (formatGiven && options.Format.Name == GifFormat.Name) {
      throw UsageError("--as-phone пишет картинку экрана телефона, не GIF: --format png или ppm");
    }
    if (!formatGiven) options.Format = PngFormat;
  }
  // Help, version and the phone list need no date, so they return before the date rules below. The
  // combination checks above still apply to them.
  if (options.Help || options.Version || options.ListPhones) return options;
  if (!haveDate) throw UsageError("не указан месяц (ГГГГ-ММ) или год (ГГГГ)");
  // Month 0 stands for a whole year, as ParseMonthOrYear leaves it for a four-digit argument.
  if (options.Month == 0 && options.OutputFile)
    throw UsageError("-o задаёт файл одного месяца; для года есть --out-dir");
  if (options.Month != 0 && options.OutputDir) throw UsageError("--out-dir задаёт папку для года; для месяца есть -o");
  return options;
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
  // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so "да", four bytes,
  // counts as 2.
  for (const char byte : text) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

// A word the next one stays with on its line, as Russian sets type: a number ("8 марта") or a
// short word ("с предупреждением", "и 9"); and a dash never starts a line.
bool HoldsNextWord(const std::string& word) {
  // A word of one or two characters, such as "и" or "с", or one made only of digits and en dashes,
  // such as "2020–2025", keeps the next word on its line. find_first_not_of works on bytes, so the
  // dash's bytes are in the set.
  return CharacterCount(word) <= 2 || word.find_first_not_of("0123456789–") == std::string::npos;
}

// text's words after `lead`, the lines after the first indented by `indent`, none longer than
// HelpWidth unless one word is.
std::string Wrapped(std::string lead, const std::string& text, std::size_t indent) {
  std::vector<std::string> words;
  std::istringstream split(text);
  for (std::string word; split >> word;) {
    // A word that begins with an em dash is glued to the word before it, so a line never starts
    // with the dash.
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
    // lineHasWords lets the first word on a line stay there even when it alone passes HelpWidth,
    // so wrapping never loops or leaves an empty line. The lead's padding counts toward the width.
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
  // The +1 keeps at least one space between option and description. An option that leaves no room
  // gets a line of its own, and its description starts on the next line at the column.
  if (CharacterCount(lead) + 1 > DescriptionColumn) {
    help += lead + "\n";
    lead.clear();
  }
  // After the check above, the lead is at most 23 characters, so the subtraction cannot wrap. "
  // --scheme ФАЙЛ.tvc", 19 characters, gets 5 spaces.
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
  // Reached only for a FormatColors value that the switch does not name.
  return "";
}

std::string FormatHelp() {
  const CliOptions defaults;
  std::string text = "формат файла: ";
  for (const OutputFormat& format : OutputFormats) {
    // The separator is placed by comparing addresses, so it goes before every format but the
    // first.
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
  AppendOption(
      help,
      "--format " +
          [] {
            std::string names;
            // The names are joined with "|", for example "gif|png", to form the option's
            // placeholder.
            for (const std::string& name : OutputFormatNames()) names += (names.empty() ? "" : "|") + name;
            return names;
          }(),
      FormatHelp());
  AppendOption(help, "--reduce СПОСОБ", ReductionHelp());
  AppendOption(help, "--dither СПОСОБ", DitherHelp());
  AppendOption(help, "--phone ТЕЛЕФОН", PhoneHelp());
  AppendOption(help, "--screen ШxВ", ScreenHelp());
  AppendOption(help, "--as-phone",
               "записать картинку такой, какой экран телефона покажет GIF (его число бит на цвет), в формате "
               "png (или --format ppm)");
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
  // An empty lead and an indent of 0 wrap the note as a plain paragraph starting at the margin.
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

#include "cli/cli_options.h"

#include <charconv>
#include <sstream>

#include "model/calendar_date.h"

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
// "неизвестный <what> «name»: a, b или c".
std::string KnownName(const std::vector<std::string>& names, const std::string& name, const std::string& what) {
  std::string known;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return name;
    known += (i == 0 ? "" : i + 1 == names.size() ? " или " : ", ") + names[i];
  }
  throw UsageError("неизвестный " + what + " «" + name + "»: " + known);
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

// "240x320" (or with the multiplication sign) as a layout.
PictureLayout ParseScreen(const std::string& text) {
  std::size_t split = text.find('x');
  std::size_t after = split + 1;
  if (split == std::string::npos) {
    split = text.find("×");
    after = split + std::string("×").size();
  }
  const auto number = [](const std::string& part) -> std::optional<int> {
    if (part.empty() || part.size() > 5) return std::nullopt;
    return FixedNumber(part, part.size());
  };
  const auto width = split == std::string::npos ? std::nullopt : number(text.substr(0, split));
  const auto height = split == std::string::npos ? std::nullopt : number(text.substr(after));
  if (!width || !height) throw UsageError("неверный размер экрана «" + text + "»: нужно ШИРИНАxВЫСОТА, например 176x220");
  try {
    return PictureLayout::ForScreen(*width, *height);
  } catch (const ScreenSizeError& error) {
    throw UsageError(error.what());
  }
}

}  // namespace

CliOptions ParseArguments(const std::vector<std::string>& arguments) {
  CliOptions options;
  bool haveDate = false;
  bool formatGiven = false;
  std::optional<PictureLayout> screen;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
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
      if (country != "ru") throw UsageError("неизвестные праздники «" + country + "»: есть только ru");
      options.PublicHolidays = true;
    } else if (argument == "--ics") {
      options.CalendarFiles.push_back(value());
    } else if (argument == "--format") {
      formatGiven = true;
      options.Format = *FindOutputFormat(KnownName(OutputFormatNames(), value(), "формат"));
    } else if (argument == "--phone") {
      const std::string& name = value();
      if (name == "list") {
        options.ListPhones = true;
        continue;
      }
      const auto phone = FindPhone(name);
      if (!phone) throw UsageError("неизвестный телефон «" + name + "»: список — tarvin-cli --phone list");
      options.Phone = *phone;
      options.PhoneGiven = true;
    } else if (argument == "--screen") {
      screen = ParseScreen(value());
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
  options.Layout = screen ? *screen : options.Phone.Layout();
  if (options.AsPhone) {
    // The display's colours are what the GIF becomes on the phone; a GIF of them would be
    // reduced once more, so the picture is written losslessly.
    if (formatGiven && options.Format.Name == GifFormat.Name) {
      throw UsageError("--as-phone пишет картинку экрана телефона, не GIF: --format png или ppm");
    }
    if (!formatGiven) options.Format = PngFormat;
  }
  if (options.Help || options.Version || options.ListPhones) return options;
  if (!haveDate) throw UsageError("не указан месяц (ГГГГ-ММ) или год (ГГГГ)");
  if (options.Month == 0 && options.OutputFile) throw UsageError("-o задаёт файл одного месяца; для года есть --out-dir");
  if (options.Month != 0 && options.OutputDir) throw UsageError("--out-dir задаёт папку для года; для месяца есть -o");
  return options;
}

std::string PhoneListText() {
  std::ostringstream text;
  for (const PhonePreset& phone : PhonePresets()) {
    text << phone.Name() << "  " << phone.Width << "×" << phone.Height << "  " << phone.Bits.DisplayColors()
         << " цветов (" << phone.Bits.Red << ":" << phone.Bits.Green << ":" << phone.Bits.Blue << ")\n";
  }
  return text.str();
}

std::string UsageText() {
  return "Использование:\n"
         "  tarvin-cli ГГГГ-ММ [-o ФАЙЛ]        календарь одного месяца\n"
         "  tarvin-cli ГГГГ [--out-dir ПАПКА]   все двенадцать месяцев года\n"
         "\n"
         "Параметры:\n"
         "  --scheme ФАЙЛ.tvc     цвета, как их загружает «Загрузить цвета»\n"
         "  --marks ФАЙЛ.tvd      пометки дат, как их загружает «Загрузить пометки календаря»:\n"
         "                        пометки месяца, записанного в файле, в рисуемом году;\n"
         "                        можно указать по одному файлу на месяц\n"
         "  --holidays ru         отметить цветами выходных дней нерабочие дни России:\n"
         "                        праздники Трудового кодекса (1–8 января, 23 февраля,\n"
         "                        8 марта, 1 и 9 мая, 12 июня, 4 ноября) и перенесённые\n"
         "                        выходные — по постановлениям Правительства за 2019–2026\n"
         "                        годы, для других лет по правилу Трудового кодекса\n"
         "                        (с предупреждением: январские переносы ещё не известны)\n"
         "  --ics ФАЙЛ.ics        отметить цветами выходных дней даты событий календаря\n"
         "                        iCalendar (дни рождения, переносы выходных); событие со\n"
         "                        временем отмечает каждый день, который захватывает; можно\n"
         "                        указать несколько файлов\n"
         "                        Праздники и даты отмечаются в каждом месяце после цветов и\n"
         "                        пометок; дата, у которой уже есть своя пометка, её сохраняет.\n"
         "                        Файл календаря, который нельзя прочитать, — ошибка (код 1),\n"
         "                        и ничего не записывается; о пропущенных событиях\n"
         "                        сообщается в стандартный поток ошибок\n"
         "  --format gif|png|ppm  формат файла: gif (по умолчанию); png — без потерь, цвета\n"
         "                        картинки, а с --reduce или --dither — цвета, которые\n"
         "                        сохранит GIF; ppm — картинка до уменьшения цветов,\n"
         "                        двоичный P6 размера картинки\n"
         "  --reduce СПОСОБ       как свести цвета картинки к таблице GIF:\n"
         "                        cube — куб из 216 цветов (по умолчанию, как в окне),\n"
         "                        none — все цвета картинки как есть, system20 — 20 системных\n"
         "                        цветов, halftone — полутоновая палитра, gray4 — четыре серых,\n"
         "                        mono — чёрный и белый, gray256 — 256 серых, octree — до 256\n"
         "                        цветов самой картинки, octree-system — 236 цветов картинки\n"
         "                        между 20 системными\n"
         "  --dither СПОСОБ       рассеивание ошибки цвета по соседним точкам: none (по умолчанию),\n"
         "                        floyd-steinberg, stucki, sierra, jarvis-judice-ninke,\n"
         "                        stevenson-arce или burkes\n"
         "  --phone ТЕЛЕФОН       картинка для экрана этого телефона (по умолчанию Sony Ericsson\n"
         "                        T300, 101×80); регистр, пробелы и дефисы в имени не важны:\n"
         "                        t610, sony-ericsson-k750; --phone list — список телефонов\n"
         "  --screen ШxВ          картинка для экрана любого размера, например 176x220: цифры\n"
         "                        увеличены в целое число раз, клетки растут, календарь\n"
         "                        посередине; от 71x69 (87x57 для широкого экрана) до 4096x4096\n"
         "  --as-phone            записать картинку такой, какой экран телефона покажет GIF\n"
         "                        (его число бит на цвет), в формате png (или --format ppm)\n"
         "  -o ФАЙЛ               куда записать месяц; по умолчанию предлагаемое имя,\n"
         "                        например «фев-2025.gif» («фев-2025.png» для png);\n"
         "                        «-o -» — на стандартный вывод\n"
         "  --out-dir ПАПКА       куда записать месяцы года; по умолчанию текущая папка\n"
         "  -h, --help            эта справка\n"
         "  --version             версия программы\n"
         "\n"
         "Картинка 101×80 для телефона Sony Ericsson T300 получается байт в байт такой же,\n"
         "как «Сохранить GIF» в окне программы при тех же цветах и пометках\n"
         "(без --reduce и --dither или с --reduce cube --dither none).\n"
         "Строки «предупреждение: …» в стандартном потоке ошибок говорят о тексте, который GIF\n"
         "сольёт с фоном или сделает бледнее 2:1, и о тексте, который уже в окне читается хуже\n"
         "2:1 («уже в окне плохо читается: …»); файл и код выхода от них не меняются.\n"
         "Код выхода: 0 — готово, 2 — ошибка в командной строке, 1 — любая другая ошибка.\n";
}

}  // namespace tarvin::cli

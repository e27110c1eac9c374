/*
 * Tests ParseArguments, which turns the words of a command line into CliOptions, together with the
 * help text, the phone list and the exact UsageError messages for input it refuses. Most tests are
 * tables: each case is run in a loop under SCOPED_TRACE, so a failure names the case that broke.
 * Cases either check the fields read or compare the whole message thrown. The help test builds its
 * expected phrases from the same name tables the parser uses (reductions, dithers, colour roles,
 * picture formats). That ties the help to what the parser accepts.
 */
#include "cli/cli_options.h"

#include <gtest/gtest.h>

#include <sstream>

#include "picture/files/picture_file.h"
#include "support/thrown.h"

namespace tarvin::cli {
namespace {

// A month is written "YYYY-MM". Each file option lands in its own field. Options that are not
// given keep their defaults: PublicHolidays false, no calendar files, no Reduction.
TEST(CliOptions, ReadsMonthsYearsAndOptions) {
  const CliOptions month =
      ParseArguments({"2025-02", "--format", "ppm", "-o", "out.ppm", "--scheme", "a.tvc", "--marks", "b.tvd"});
  EXPECT_EQ(month.Year, 2025);
  EXPECT_EQ(month.Month, 2);
  EXPECT_EQ(month.Format.Name, "ppm");
  EXPECT_EQ(month.OutputFile, "out.ppm");
  EXPECT_EQ(month.SchemeFile, "a.tvc");
  EXPECT_EQ(month.MarksFiles, std::vector<std::string>{"b.tvd"});
  EXPECT_FALSE(month.PublicHolidays);
  EXPECT_TRUE(month.CalendarFiles.empty());
  EXPECT_EQ(month.Reduction, std::nullopt) << "no reduction unless asked";

  // A bare year leaves Month at 0. Options may come before the date. Leading zeros are read away,
  // so "0987" gives 987. --marks may repeat, and each file is added.
  const CliOptions year = ParseArguments({"--out-dir", "папка", "0987", "--marks", "x.tvd", "--marks", "y.tvd"});
  EXPECT_EQ(year.Year, 987);
  EXPECT_EQ(year.Month, 0);
  EXPECT_EQ(year.Format.Name, "gif");
  EXPECT_EQ(ParseArguments({"2025-02", "--format", "png"}).Format.Name, "png");
  EXPECT_EQ(year.OutputDir, "папка");
  EXPECT_EQ(year.MarksFiles.size(), 2u);

  // "--holidays ru" sets PublicHolidays. --ics may repeat and keeps its order, with Cyrillic names
  // and spaces intact.
  const CliOptions sources =
      ParseArguments({"2027", "--ics", "дни рождения.ics", "--holidays", "ru", "--ics", "b.ics"});
  EXPECT_TRUE(sources.PublicHolidays);
  EXPECT_EQ(sources.CalendarFiles, (std::vector<std::string>{"дни рождения.ics", "b.ics"}));

  // Help is set by either spelling, with or without a date; a lone "--help" needs no month.
  EXPECT_TRUE(ParseArguments({"--help"}).Help);
  EXPECT_TRUE(ParseArguments({"2025-02", "-h"}).Help);
}

TEST(CliOptions, RefusesWhatItCannotDo) {
  // Each list must throw UsageError. The refusals cover: no date, month 13 or 00, year 0000 or
  // five digits, a one-digit month, a two-digit year, a full date, a slash or a sign, two dates,
  // --format without a value, upper-case or unknown format names, --out-dir for a single month, -o
  // for a whole year, a second --scheme, an unknown option, reduction or dither names not in the
  // tables, --holidays with no region or an unknown one, --phone with --screen, --as-phone on a
  // bare --screen, and --ics without a value.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"2025-13"},
      {"2025-00"},
      {"0000-01"},
      {"10000"},
      {"2025-2"},
      {"25-02"},
      {"2025-02-01"},
      {"2025/02"},
      {"+2025"},
      {"2025-02", "2025-03"},
      {"2025-02", "--format"},
      {"2025-02", "--format", "PNG"},
      {"2025-02", "--format", "webp"},
      {"2025-02", "--out-dir", "x"},
      {"2025", "-o", "x.gif"},
      {"2025", "--scheme", "a", "--scheme", "b"},
      {"2025-02", "--frobnicate"},
      {"2025-02", "--reduce"},
      {"2025-02", "--reduce", "cube216"},
      {"2025-02", "--reduce", "6"},
      {"2025-02", "--reduce", "Cube"},
      {"2025-02", "--reduce", "given"},
      {"2025-02", "--dither"},
      {"2025-02", "--dither", "floyd"},
      {"2025-02", "--dither", "1"},
      {"2027-01", "--holidays"},
      {"2025-02", "--phone", "k700", "--screen", "176x220"},
      {"2025-02", "--screen", "176x220", "--as-phone"},
      {"2027-01", "--holidays", "by"},
      {"2027-01", "--ics"},
  };
  for (const auto& arguments : cases) {
    // The words are joined with spaces only to label the trace; the trailing space does no harm.
    std::string joined;
    for (const auto& a : arguments) joined += a + " ";
    SCOPED_TRACE(joined);
    EXPECT_THROW(ParseArguments(arguments), UsageError);
  }
}

// Either --reduce or --dither alone makes Reduction present. --reduce alone leaves the dither at
// "none", and --dither alone leaves the method at "cube". In the last case the later --reduce
// replaces the earlier one, and the two options are kept apart.
TEST(CliOptions, ReductionAndDitherNames) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string method;
    std::string dither;
  };
  const Case cases[] = {
      {"none", {"--reduce", "none"}, "none", "none"},
      {"system20", {"--reduce", "system20"}, "system20", "none"},
      {"halftone", {"--reduce", "halftone"}, "halftone", "none"},
      {"gray4", {"--reduce", "gray4"}, "gray4", "none"},
      {"mono", {"--reduce", "mono"}, "mono", "none"},
      {"gray256", {"--reduce", "gray256"}, "gray256", "none"},
      {"cube", {"--reduce", "cube"}, "cube", "none"},
      {"octree", {"--reduce", "octree"}, "octree", "none"},
      {"octree-system", {"--reduce", "octree-system"}, "octree-system", "none"},
      {"floyd-steinberg", {"--dither", "floyd-steinberg"}, "cube", "floyd-steinberg"},
      {"stucki", {"--dither", "stucki"}, "cube", "stucki"},
      {"sierra", {"--dither", "sierra"}, "cube", "sierra"},
      {"jarvis-judice-ninke", {"--dither", "jarvis-judice-ninke"}, "cube", "jarvis-judice-ninke"},
      {"stevenson-arce", {"--dither", "stevenson-arce"}, "cube", "stevenson-arce"},
      {"burkes", {"--dither", "burkes"}, "cube", "burkes"},
      {"dither none", {"--dither", "none"}, "cube", "none"},
      {"both, the last of each wins",
       {"--reduce", "mono", "--dither", "burkes", "--reduce", "octree"},
       "octree",
       "burkes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from a valid month, so only the reduction words differ between cases.
    std::vector<std::string> arguments = {"2025-02"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const CliOptions options = ParseArguments(arguments);
    // ASSERT ends the case before Reduction is dereferenced when it is empty.
    ASSERT_TRUE(options.Reduction.has_value()) << "either option asks for a reduction";
    EXPECT_EQ(options.Reduction->Method, c.method);
    EXPECT_EQ(options.Reduction->Dither, c.dither);
  }
}

// The help names what the tables hold, so a new reduction, format, decree or limit shows there
// without anyone editing the help; and it fits a terminal of 80 columns.
TEST(CliOptions, HelpIsBuiltFromTheTablesItDescribes) {
  const std::string help = UsageText();
  // Joins the wrapped lines again, so that a phrase broken over two lines is found.
  std::string flat;
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) {
    std::size_t characters = 0;
    // Counts characters, not bytes. In UTF-8 every continuation byte has the form 10xxxxxx, so a
    // byte is counted only when its top two bits are not 10. For example, "ок" is 4 bytes and
    // counts as 2. Russian lines that fit in 80 columns would fail a byte count.
    for (const char byte : line) characters += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
    EXPECT_LE(characters, 80u) << line;
    // A blank line has no non-space character, gives npos, and adds only the separating space.
    const std::size_t text = line.find_first_not_of(' ');
    flat += (flat.empty() ? "" : " ") + (text == std::string::npos ? "" : line.substr(text));
  }
  std::vector<std::string> phrases;
  // Each reduction name is paired with its caption from the same table, so a new entry there must
  // show in the help with its caption.
  for (const std::string& name : GifReductionNames()) phrases.push_back(name + " — " + GifReductionCaption(name));
  // The cube line is written out in full because it also carries the note that cube is the
  // default.
  phrases.push_back("cube — куб из 216 цветов (по умолчанию, как в окне)");
  for (const std::string& name : GifDitherNames()) phrases.push_back(name);
  phrases.push_back("none (по умолчанию), floyd-steinberg");
  phrases.push_back("--format gif|png|jpeg|ppm");
  phrases.push_back("gif (по умолчанию) — цвета таблицы GIF");
  phrases.push_back("jpeg — сжатие с потерями (качество 95, цвет без прореживания): цвета картинки");
  phrases.push_back("за 2019–2026 годы");
  phrases.push_back("(1–8 января, 23 февраля, 8 марта, 1 и 9 мая, 12 июня, 4 ноября)");
  phrases.push_back("от 71 × 69 (87 × 57 для широкого экрана) до 4096 × 4096");
  phrases.push_back("по умолчанию Sony Ericsson T300 / T302 / T306, 101 × 80");
  phrases.push_back("картинка за календарём (читаются " + PictureFileFormatsText() + ")");
  phrases.push_back("--background-fit cover|contain");
  phrases.push_back(
      "auto (по умолчанию) — там, где за ним меньше всего подробностей картинки; или top-left, top, "
      "top-right, left, center, right, bottom-left, bottom или bottom-right");
  phrases.push_back("(для 240 × 320 — до 4, для 101 × 80 — только 1)");
  // Every colour role must appear as its picture name, a dash and its caption.
  for (const ColorRole role : AllColorRoles) {
    phrases.push_back(std::string(PictureRoleName(role)) + " — " + RoleCaption(role));
  }
  phrases.push_back("none — ни один. Заменяет выбор из --scheme; по умолчанию он, а без --scheme только background");
  // A missing phrase prints itself and the whole help, so the difference can be seen at once.
  for (const std::string& phrase : phrases) EXPECT_NE(flat.find(phrase), std::string::npos) << phrase << "\n" << help;
}

// An unknown name is quoted back, followed by the known names in table order: comma-separated,
// with "или" before the last.
TEST(CliOptions, UnknownNamesListTheKnownOnes) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string message;
  };
  const Case cases[] = {
      {"reduction",
       {"2025-02", "--reduce", "cube216"},
       "неизвестный способ уменьшения цветов «cube216»: none, system20, halftone, gray4, mono, gray256, cube, "
       "octree, octree-system или display"},
      {"dither",
       {"2025-02", "--dither", "atkinson"},
       "неизвестный способ рассеивания ошибки «atkinson»: none, floyd-steinberg, stucki, sierra, "
       "jarvis-judice-ninke, stevenson-arce или burkes"},
      {"format", {"2025-02", "--format", "bmp"}, "неизвестный формат «bmp»: gif, png, jpeg или ppm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(testing::ThrownMessage<UsageError>([&] { ParseArguments(c.arguments); }), c.message);
  }
}

}  // namespace
}  // namespace tarvin::cli

namespace tarvin::cli {
namespace {

// The defaults are those the window starts with. A named phone brings a size, a layout and display
// bits; a bare size brings only a layout.
TEST(CliOptions, PhonesAndScreens) {
  // No phone named means the T300 with its display, as the window starts.
  const CliOptions t300 = ParseArguments({"2025-02"});
  EXPECT_EQ(t300.Target, PictureTarget::Default());
  EXPECT_EQ(t300.Target.PresetName, DefaultPhone().Name());
  EXPECT_EQ(t300.Target.Display, (DisplayBits{3, 3, 2}));
  EXPECT_EQ(t300.Target.Layout, PictureLayout::T300());

  // The phone name is matched loosely: hyphen, spaces and case differ from the preset name "Sony
  // Ericsson K750 / W800", yet it is found. The phone's screen gives the layout ForScreen(176,
  // 220) and 6:6:6 display bits.
  const CliOptions k750 = ParseArguments({"2025-02", "--phone", "Sony-Ericsson W 800"});
  EXPECT_EQ(k750.Target.PresetName, "Sony Ericsson K750 / W800");
  EXPECT_EQ(k750.Target.Layout, PictureLayout::ForScreen(176, 220));
  EXPECT_EQ(k750.Target.Display, (DisplayBits{6, 6, 6}));

  // A bare size has no display; the one reader of sizes takes every spelling the window does.
  for (const char* text : {"320x240", "320×240", "320 × 240", "320X240"}) {
    SCOPED_TRACE(text);
    const CliOptions screen = ParseArguments({"2025", "--screen", text});
    EXPECT_EQ(screen.Target, PictureTarget::OfScreen(ScreenSize{320, 240}));
    EXPECT_EQ(screen.Target.Display, std::nullopt);
  }
  // --as-phone moves the default format to png, since the picture as shown on the display is not
  // written as a GIF.
  const CliOptions t720 = ParseArguments({"2025", "--phone", "t720", "--as-phone"});
  EXPECT_EQ(t720.Target.Display, (DisplayBits{4, 4, 4}));
  EXPECT_TRUE(t720.AsPhone);
  EXPECT_EQ(t720.Format.Name, "png") << "the display's picture is no GIF";
  // A screen of 101×80 gives the T300 layout itself, not a different one of the same size.
  EXPECT_EQ(ParseArguments({"2025-02", "--screen", "101×80"}).Target.Layout, PictureLayout::T300());

  // "--phone list" asks for the list without a date.
  EXPECT_TRUE(ParseArguments({"--phone", "list"}).ListPhones);
  const std::string list = PhoneListText();
  // The default phone's line must sit at offset 0, so it comes first. Colour counts follow from
  // the bits: 3+3+2 = 8 bits gives 256, and 4:4:4 is 12 bits, 4096.
  EXPECT_EQ(list.find("Sony Ericsson T300 / T302 / T306  101 × 80  256 цветов (3:3:2)\n"), 0u);
  EXPECT_NE(list.find("Nokia 3510i  96 × 65  4096 цветов (4:4:4)\n"), std::string::npos);
}

// Each case compares the full message. Sizes are bounded below by 71 × 69 (87 × 57 when wide) and
// above by 4096 per side. The last two cases refuse combinations in which one of the options would
// have no effect.
TEST(CliOptions, RefusesUnknownPhonesAndScreensItCannotDraw) {
  struct Case {
    std::vector<std::string> Arguments;
    std::string Message;
  };
  const std::vector<Case> cases = {
      {{"2025-02", "--phone", "t3"}, "неизвестный телефон «t3»: список — tarvin-cli --phone list"},
      {{"2025-02", "--screen", "176"}, "неверный размер экрана «176»: нужно ШИРИНАxВЫСОТА, например 176x220"},
      {{"2025-02", "--screen", "x220"}, "неверный размер экрана «x220»: нужно ШИРИНАxВЫСОТА, например 176x220"},
      {{"2025-02", "--screen", "60x50"},
       "экран 60 × 50 слишком мал для календаря: нужно не меньше 71 × 69 (или 87 × 57 для широкого экрана)"},
      {{"2025-02", "--screen", "4097x4096"}, "экран 4097 × 4096 слишком велик: каждая сторона не больше 4096"},
      {{"2025-02", "--as-phone", "--format", "gif"},
       "--as-phone пишет картинку экрана телефона, не GIF: --format png или ppm"},
      // A phone brings its screen: a second size beside it would leave one of them unheeded.
      {{"2025", "--screen", "320x240", "--phone", "t720"},
       "--phone и --screen вместе не указываются: экран задаёт телефон, а --screen — размер без телефона"},
      // A bare size has no display whose colours the picture could show.
      {{"2025-02", "--screen", "176x220", "--as-phone"},
       "--as-phone показывает картинку на экране телефона, а у --screen телефона нет: укажите --phone"},
  };
  for (const Case& c : cases) {
    // The last argument is enough to tell these cases apart in the trace.
    SCOPED_TRACE(c.Arguments.back());
    EXPECT_EQ(testing::ThrownMessage<UsageError>([&] { ParseArguments(c.Arguments); }), c.Message);
  }
}

}  // namespace
}  // namespace tarvin::cli

namespace tarvin::cli {
namespace {

// Builds the expected background from the four fields the options set. Its picture list stays
// empty, because ParseArguments reads no pictures; the recipe does.
CalendarBackground Shown(BackgroundFit fit, FocusPoint focus, CalendarPlace place, int scale) {
  CalendarBackground background;
  background.Fit = fit;
  background.Focus = focus;
  background.Place = place;
  background.CalendarScale = scale;
  return background;
}

// Without further options the background is Cover, focus 50,50, place Auto and scale 0; 0 is what
// the cases expect when --calendar-scale is not given. Roles stay nullopt, meaning the scheme's
// choice, unless --picture-roles is given.
TEST(CliOptions, ReadsThePictureBehindTheCalendar) {
  using enum ColorRole;
  using enum BackgroundFit;
  using enum CalendarPlace;
  struct Case {
    std::vector<std::string> Arguments;  // after "2025-02 --background дача.jpg"
    CalendarBackground Expected;
    std::optional<std::vector<ColorRole>> Roles;
  };
  // Focus takes whole percents with or without a "%" and with leading zeros, so "007,5%" reads as
  // 7,5. Roles keep their order and duplicates. "none" gives an empty list, which differs from
  // nullopt (not asked).
  const Case cases[] = {
      {{}, Shown(Cover, {50, 50}, Auto, 0), std::nullopt},
      {{"--background-fit", "contain", "--calendar-at", "bottom-right"},
       Shown(Contain, {50, 50}, BottomRight, 0),
       std::nullopt},
      {{"--background-focus", "30,70"}, Shown(Cover, {30, 70}, Auto, 0), std::nullopt},
      {{"--background-focus", "0%,100%", "--calendar-at", "top"}, Shown(Cover, {0, 100}, Top, 0), std::nullopt},
      {{"--background-focus", "007,5%"}, Shown(Cover, {7, 5}, Auto, 0), std::nullopt},
      // The scale is judged against the screen named, wherever that stands among the options.
      {{"--calendar-scale", "2", "--phone", "k750"}, Shown(Cover, {50, 50}, Auto, 2), std::nullopt},
      {{"--calendar-scale", "4", "--screen", "240x320"}, Shown(Cover, {50, 50}, Auto, 4), std::nullopt},
      {{"--calendar-scale", "1"}, Shown(Cover, {50, 50}, Auto, 1), std::nullopt},
      {{"--picture-roles", "digits-back,weekend-back,digits-back"},
       Shown(Cover, {50, 50}, Auto, 0),
       std::vector{DayBackColor, SundayBackColor, DayBackColor}},
      {{"--picture-roles", "none"}, Shown(Cover, {50, 50}, Auto, 0), std::vector<ColorRole>{}},
      // As with --format, the last of each counts.
      {{"--calendar-at", "left", "--calendar-at", "center", "--background-fit", "contain", "--background-fit", "cover"},
       Shown(Cover, {50, 50}, Center, 0),
       std::nullopt},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"2025-02", "--background", "дача.jpg"};
    arguments.insert(arguments.end(), c.Arguments.begin(), c.Arguments.end());
    std::string joined;
    for (const auto& a : arguments) joined += a + " ";
    SCOPED_TRACE(joined);
    const CliOptions options = ParseArguments(arguments);
    EXPECT_EQ(options.BackgroundPath, "дача.jpg");
    EXPECT_EQ(options.Background, c.Expected) << "the pictures are read with the recipe, not here";
    EXPECT_EQ(options.PictureRoles, c.Roles);
  }
  // Without --background there is no path at all.
  EXPECT_EQ(ParseArguments({"2025-02"}).BackgroundPath, std::nullopt);
}

// Each place name read by the parser must come back unchanged from NameOf. Each role name must
// read back as its role, in AllColorRoles order.
TEST(CliOptions, EveryPlaceAndRoleHasItsName) {
  const std::vector<std::string> places = {"auto",   "top-left", "top",         "top-right", "left",
                                           "center", "right",    "bottom-left", "bottom",    "bottom-right"};
  for (const std::string& place : places) {
    SCOPED_TRACE(place);
    const CalendarPlace read =
        ParseArguments({"2025-02", "--background", "a", "--calendar-at", place}).Background.Place;
    EXPECT_EQ(NameOf(read).Name, place);
  }
  std::string all;
  // Joins every role's picture name with commas, with no comma before the first.
  for (const ColorRole role : AllColorRoles) all += (all.empty() ? "" : ",") + std::string(PictureRoleName(role));
  const auto roles = ParseArguments({"2025-02", "--background", "a", "--picture-roles", all}).PictureRoles;
  EXPECT_EQ(roles, std::vector(AllColorRoles.begin(), AllColorRoles.end()));
}

// Checks the exact messages for picture options. The allowed scale range depends on the screen in
// force: only 1 for 101 × 80, 1 to 3 for 176 × 220, and 1 to 4 for 240 × 320. Options that shape
// the picture are refused when no --background is given.
TEST(CliOptions, RefusesPictureSettingsItCannotUse) {
  struct Case {
    std::vector<std::string> Arguments;
    std::string Message;
  };
  // Every focus message is "неверная точка фокуса «", then the text given, then this shared tail.
  const std::string focus =
      "»: нужно X,Y — доли ширины и высоты картинки в целых процентах от 0 до 100, например 30,70 или 30%,70%";
  const std::vector<Case> cases = {
      {{"2025-02", "--background", "a.png", "--background-fit", "fill"},
       "неизвестный способ вписать картинку «fill»: cover или contain"},
      {{"2025-02", "--background", "a.png", "--background-fit", "Cover"},
       "неизвестный способ вписать картинку «Cover»: cover или contain"},
      {{"2025-02", "--background", "a.png", "--calendar-at", "middle"},
       "неизвестное место календаря «middle»: auto, top-left, top, top-right, left, center, right, bottom-left, "
       "bottom или bottom-right"},
      {{"2025-02", "--background", "a.png", "--background-focus", "30"}, "неверная точка фокуса «30" + focus},
      {{"2025-02", "--background", "a.png", "--background-focus", "30,"}, "неверная точка фокуса «30," + focus},
      {{"2025-02", "--background", "a.png", "--background-focus", "101,50"}, "неверная точка фокуса «101,50" + focus},
      {{"2025-02", "--background", "a.png", "--background-focus", "-1,50"}, "неверная точка фокуса «-1,50" + focus},
      {{"2025-02", "--background", "a.png", "--background-focus", "30.5,50"}, "неверная точка фокуса «30.5,50" + focus},
      {{"2025-02", "--background", "a.png", "--background-focus", "30,70,10"},
       "неверная точка фокуса «30,70,10" + focus},
      {{"2025-02", "--background", "a.png", "--background-focus", "30 %,70"}, "неверная точка фокуса «30 %,70" + focus},
      {{"2025-02", "--background", "a.png", "--background-focus", "%,70"}, "неверная точка фокуса «%,70" + focus},
      {{"2025-02", "--background", "a.png", "--calendar-scale", "2"},
       "неверный масштаб календаря «2»: для экрана 101 × 80 — только 1"},
      {{"2025-02", "--background", "a.png", "--phone", "k750", "--calendar-scale", "4"},
       "неверный масштаб календаря «4»: для экрана 176 × 220 — целое число от 1 до 3"},
      {{"2025-02", "--background", "a.png", "--screen", "240x320", "--calendar-scale", "0"},
       "неверный масштаб календаря «0»: для экрана 240 × 320 — целое число от 1 до 4"},
      {{"2025-02", "--background", "a.png", "--screen", "240x320", "--calendar-scale", "-2"},
       "неверный масштаб календаря «-2»: для экрана 240 × 320 — целое число от 1 до 4"},
      {{"2025-02", "--background", "a.png", "--screen", "240x320", "--calendar-scale", "3x"},
       "неверный масштаб календаря «3x»: для экрана 240 × 320 — целое число от 1 до 4"},
      {{"2025-02", "--background", "a.png", "--picture-roles", "digit"},
       "неизвестный элемент календаря «digit»: digits, digits-back, background, month, weekdays, weekdays-back, "
       "weekend, weekend-back или none"},
      {{"2025-02", "--background", "a.png", "--picture-roles", "digits,,month"},
       "пустое имя элемента в --picture-roles «digits,,month»"},
      {{"2025-02", "--background", "a.png", "--picture-roles", ""}, "пустое имя элемента в --picture-roles «»"},
      {{"2025-02", "--background", "a.png", "--picture-roles", "month,none"},
       "none в --picture-roles пишется одно, без других элементов: «month,none»"},
      {{"2025-02", "--background", "a.png", "--background", "b.png"},
       "картинку (--background) можно указать только одну"},
      {{"2025-02", "--background"}, "у параметра --background нет значения"},
      // Without a picture these would change nothing, so a forgotten --background is said.
      {{"2025-02", "--calendar-at", "top"},
       "--calendar-at без --background ничего не меняет: за календарём нет картинки"},
      {{"2025-02", "--phone", "k750", "--calendar-scale", "2", "--background-fit", "contain"},
       "--calendar-scale без --background ничего не меняет: за календарём нет картинки"},
      {{"2025", "--picture-roles", "none"},
       "--picture-roles без --background ничего не меняет: за календарём нет картинки"},
      {{"2025", "--background-focus", "10,10"},
       "--background-focus без --background ничего не меняет: за календарём нет картинки"},
  };
  // The joined arguments label the trace so that each refused command line shows in full.
  for (const Case& c : cases) {
    std::string joined;
    for (const auto& a : c.Arguments) joined += a + " ";
    SCOPED_TRACE(joined);
    EXPECT_EQ(testing::ThrownMessage<UsageError>([&] { ParseArguments(c.Arguments); }), c.Message);
  }
}

}  // namespace
}  // namespace tarvin::cli

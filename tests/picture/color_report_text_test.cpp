// The colour report's text: every heading counts the lines under it, and "Предупреждений нет."
// stands only where no warning follows, faint pairs of the window included.
#include "picture/color_report_text.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "picture/compose_picture.h"
#include "support/scripted_environment.h"

namespace tarvin {
namespace {

// One heading of the report, holding the count its brackets claim and the number of indented lines
// actually found under it, so the test can compare the two.
struct Section {
  std::string Heading;
  std::size_t Counted = 0;  // the number in the heading's brackets; 0 for a heading without one
  std::size_t Lines = 0;    // the indented lines under it
};

// Reads the text line by line: a line that begins with two spaces counts under the latest heading,
// and any other line starts a new section.
std::vector<Section> Sections(const std::string& text) {
  std::vector<Section> sections;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("  ", 0) == 0) {
      // An indented line with no heading above it fails the test but is skipped, so the rest of
      // the text is still read.
      if (sections.empty()) ADD_FAILURE() << "an indented line before any heading: " << line;
      if (!sections.empty()) ++sections.back().Lines;
      continue;
    }
    Section section{line};
    // The last " (" is taken, so brackets earlier in the heading do not matter; for
    // "Предупреждения (2):" stoul reads "2):" and stops at the bracket, giving 2.
    if (const auto open = line.rfind(" ("); open != std::string::npos && line.ends_with("):")) {
      section.Counted = std::stoul(line.substr(open + 2));
    }
    sections.push_back(section);
  }
  return sections;
}

TEST(ColorReportText, EveryHeadingCountsWhatFollowsIt) {
  // Each row sets role colours, a GIF reduction and an optional display, then lists the headings
  // expected in order.
  struct Row {
    const char* Name;
    std::vector<std::pair<ColorRole, TColor>> Roles;
    GifReductionOptions Reduction;
    std::optional<DisplayBits> Display;
    std::vector<std::string> Headings;  // in order
  };
  const std::vector<Row> rows = {
      {"start-up scheme in the cube",
       {},
       {},
       std::nullopt,
       {"Цвета, которые GIF сохранит иначе (2):", "Предупреждений нет."}},
      {"every colour kept",
       {},
       {"none", "none"},
       std::nullopt,
       {"GIF сохранит все цвета картинки как есть.", "Предупреждений нет."}},
      {"faint in the window only: counted, no «нет»",
       {{ColorRole::DigitColor, MakeColor(204, 204, 204)}, {ColorRole::DayBackColor, MakeColor(208, 208, 208)}},
       {"none", "none"},
       std::nullopt,
       {"GIF сохранит все цвета картинки как есть.", "Предупреждения (1):"}},
      {"merged in the file and faint in the window",
       {{ColorRole::DigitColor, MakeColor(204, 204, 204)}, {ColorRole::DayBackColor, MakeColor(208, 208, 208)}},
       {},
       std::nullopt,
       {"Цвета, которые GIF сохранит иначе (3):", "Предупреждения (2):"}},
      {"kept by the file, merged by the display",
       {{ColorRole::DigitColor, MakeColor(0, 0, 51)}, {ColorRole::DayBackColor, MakeColor(0, 0, 0)}},
       {"none", "none"},
       DisplayBits{3, 3, 2},
       {"GIF сохранит все цвета картинки как есть.",
        "Цвета, которые GIF сохранит, а экран телефона покажет иначе (3):", "Предупреждения (2):"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    // The clock is fixed so every row composes the same calendar picture.
    testing::FixedClock clock{{2025, 2, 14}};
    CalendarModel model{clock};
    for (const auto& [role, color] : row.Roles) model.SetRoleColor(role, color);
    model.resetpanelscolors();
    CalendarPicture picture;
    ComposePicture(model, picture);
    // The report is built from the composed picture, the model, and the row's reduction and
    // display, then rendered as text.
    const std::string text = ColorReportText(ReportGifColors(picture, model, row.Reduction, row.Display));
    std::vector<std::string> headings;
    for (const Section& section : Sections(text)) {
      headings.push_back(section.Heading);
      // A heading without brackets keeps Counted at 0, so it must have no lines under it.
      EXPECT_EQ(section.Lines, section.Counted) << section.Heading << "\n" << text;
    }
    EXPECT_EQ(headings, row.Headings) << text;
    // The text must not end with a newline.
    EXPECT_FALSE(text.ends_with("\n"));
  }
}

// A colour the file keeps and only the display changes is not written as a change to itself.
TEST(ColorReportText, AColourTheFileKeepsIsNotShownChangingIntoItself) {
  testing::FixedClock clock{{2025, 2, 14}};
  CalendarModel model{clock};
  model.SetRoleColor(ColorRole::DigitColor, MakeColor(0, 0, 51));
  model.resetpanelscolors();
  CalendarPicture picture;
  ComposePicture(model, picture);
  const std::string text = ColorReportText(ReportGifColors(picture, model, {"none", "none"}, DisplayBits{3, 3, 2}));
  // With reduction "none" the file keeps (0, 0, 51), and a 3, 3, 2 display shows it as (0, 0, 0);
  // the line must name only that display change.
  EXPECT_NE(text.find("  «цифры»: (0, 0, 51) → на экране (0, 0, 0), точек: "), std::string::npos) << text;
  EXPECT_EQ(text.find("(0, 0, 51) → (0, 0, 51)"), std::string::npos) << text;
}

}  // namespace
}  // namespace tarvin

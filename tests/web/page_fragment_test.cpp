// The address's fragment: what it writes it reads back as written, every preset's name finds
// that preset again, and a fragment that means nothing is refused saying what was not understood.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "picture/phone_presets.h"
#include "web/page_fragment.h"

namespace tarvin::web {
namespace {

// Each text is already in the form FormatFragment writes, so parsing and then formatting must give
// it back unchanged, across months from 0001-01 to 9999-12, screen sizes, named colours beside $
// values, and marks with empty colour parts.
TEST(PageFragment, ReadsBackWhatItWrites) {
  for (const char* text : {
           "month=2025-02",
           "month=2025-02&phone=sony-ericsson-t610&holidays=ru",
           "month=0001-01&screen=240x320",
           "month=9999-12&colors=clNavy,$00E0F0FF,clTeal,clWhite,clYellow,clPurple,clWhite,clRed&marks=3.clLime.,9."
           "clRed.clWhite,31..$00C08040",
       }) {
    // Tags any failure in this pass with the text being checked, so a failing row is named in the
    // test's output.
    SCOPED_TRACE(text);
    EXPECT_EQ(FormatFragment(ParseFragment(text)), text);
    // A leading "#", as an address gives the fragment, is dropped by ParseFragment, because the
    // formatted result never carries it.
    EXPECT_EQ(FormatFragment(ParseFragment(std::string("#") + text)), text);
  }
  // An empty fragment parses to something that formats back to the empty text, not to defaults
  // such as a month.
  EXPECT_EQ(FormatFragment(ParseFragment("")), "");
}

TEST(PageFragment, EveryPresetsNameInALinkFindsThatPreset) {
  for (const PhonePreset& phone : PhonePresets()) {
    // FragmentPhoneName gives a preset's name in its link form (like "sony-ericsson-t610" above),
    // and FindPhone must lead back to the same preset. The ASSERT stops before `found` is
    // dereferenced when it is empty.
    const std::optional<PhonePreset> found = FindPhone(FragmentPhoneName(phone));
    ASSERT_TRUE(found.has_value()) << phone.Name();
    EXPECT_EQ(found->Name(), phone.Name());
  }
}

TEST(PageFragment, ARefusalSaysWhatWasNotUnderstood) {
  // Holds seven colours, each followed by a comma, so "colors=" + eight + X puts X in the eighth
  // place. With X empty, the eighth colour is the empty one, quoted as «».
  const std::string eight = "clRed,clRed,clRed,clRed,clRed,clRed,clRed,";
  const struct {
    std::string Text;
    std::string Said;
  } rows[] = {
      {"month=2025-13", "месяц «2025-13» (нужно ГГГГ-ММ)"},
      {"month=2025-00", "месяц «2025-00»"},
      {"month=25-02", "месяц «25-02»"},
      {"month=+025-02", "месяц «+025-02»"},
      {"month=2025-2", "месяц «2025-2»"},
      {"month=0000-01", "месяц «0000-01»"},
      {"screen=0x80", "размер экрана «0x80» (нужно ШxВ)"},
      {"screen=100x", "размер экрана «100x»"},
      {"screen=99999999999x80", "размер экрана «99999999999x80»"},
      {"screen=100x80x3", "размер экрана «100x80x3»"},
      {"colors=clRed", "цветов должно быть восемь"},
      {"colors=" + eight + "cl[Red", "цвет «cl[Red»"},
      {"colors=" + eight + "clRed\r\ncolor2=clBlue", "цвет «clRed\r\ncolor2=clBlue»"},
      {"colors=" + eight + "c1234567890123456", "цвет «c1234567890123456»"},
      {"colors=" + eight, "цвет «»"},
      {"marks=3.clRed.", "пометки без месяца"},
      {"month=2025-02&marks=32.clRed.", "пометка «32.clRed.»"},
      {"month=2025-02&marks=3..", "пометка «3..»"},
      {"month=2025-02&marks=3.clRed", "пометка «3.clRed»"},
      {"month=2025-02&marks=3.clRed.,", "пометка «»"},
      {"month=2025-02&marks=3.[x].", "цвет «[x]»"},
      {"holidays=us", "«holidays=us»"},
      {"phone=", "«phone=»"},
      {"month", "«month»"},
      {"month=2025-02&&holidays=ru", "«»"},
      {"ics=birthdays.ics", "«ics=birthdays.ics»"},
  };
  // Each row must throw std::invalid_argument. A row that parses reaches ADD_FAILURE, and an
  // exception of any other type leaves the loop and fails the test by itself.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Text);
    try {
      ParseFragment(row.Text);
      ADD_FAILURE() << "understood";
    } catch (const std::invalid_argument& error) {
      const std::string said = error.what();
      // The prefix and the closing full stop are checked for every row, while row.Said need only
      // appear somewhere in the message, so a row such as "month=2025-00" pins just its quote and
      // the first row also pins the "(нужно ГГГГ-ММ)" hint.
      EXPECT_TRUE(said.starts_with("Ссылка не понята: ") && said.ends_with(".")) << said;
      EXPECT_NE(said.find(row.Said), std::string::npos) << said;
    }
  }
}

}  // namespace
}  // namespace tarvin::web

// Every front end names a phone by these texts: the window's submenu, the page's list and
// tarvin-cli --phone list; the count of the display's colours in the form its number takes.
#include "picture/phone_captions.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvin {
namespace {

TEST(PhoneCaptions, EachPresetIsCaptionedWithItsSizeAndItsDisplaysColours) {
  const struct {
    const char* Phone;
    const char* Model;
    const char* Whole;
    const char* Listed;
  } rows[] = {
      {"t300", "T300 / T302 / T306 — 101 × 80", "Sony Ericsson T300 / T302 / T306 — 101 × 80",
       "Sony Ericsson T300 / T302 / T306  101 × 80  256 цветов (3:3:2)"},
      {"k750", "K750 / W800 — 176 × 220", "Sony Ericsson K750 / W800 — 176 × 220",
       "Sony Ericsson K750 / W800  176 × 220  262144 цвета (6:6:6)"},
      {"p800", "P800 — 208 × 320", "Sony Ericsson P800 — 208 × 320",
       "Sony Ericsson P800  208 × 320  4096 цветов (4:5:3)"},
      {"e398", "E398 — 176 × 220", "Motorola E398 — 176 × 220", "Motorola E398  176 × 220  65536 цветов (5:6:5)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Phone);
    const PhonePreset phone = FindPhone(row.Phone).value();
    EXPECT_EQ(PhoneModelCaption(phone), row.Model);
    EXPECT_EQ(PhoneCaption(phone), row.Whole);
    EXPECT_EQ(PhoneListLine(phone), row.Listed);
  }
}

TEST(PhoneCaptions, APictureForASizeTypedByHandIsNotCaptionedAsAPhoneShowsIt) {
  EXPECT_EQ(ShownPictureCaption(PictureTarget::Of(FindPhone("t610").value())), "На экране телефона");
  const std::string typed = ShownPictureCaption(PictureTarget::OfScreen(ScreenSize{240, 320}));
  EXPECT_NE(typed.find("240 × 320"), std::string::npos) << typed;
  EXPECT_NE(typed.find("неизвестен"), std::string::npos) << typed;
}

}  // namespace
}  // namespace tarvin

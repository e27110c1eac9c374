/*
 * Checks the phone preset table and the colours a phone display shows. DisplayLevel maps a channel
 * to the level an n-bit display shows, and AsDisplayShows applies that to each channel of a
 * DisplayBits layout. The presets list must start with the T300, name each phone once, give a
 * layout for every screen, and show one of four colour counts. FindPhone must match names loosely,
 * and TargetShowsFormat must say per phone whether a format can be its background, or nothing when
 * that is not known.
 */
#include "picture/phone_presets.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "picture/picture_target.h"

namespace tarvin {
namespace {

// The levels each bit count shows, worked out by hand from i * 255 / (2^n - 1), rounded.
TEST(DisplayLevel, EachBitCountShowsItsLevels) {
  struct Case {
    const char* Name;
    int Bits;
    std::vector<int> Levels;
  };
  const std::vector<Case> cases = {
      {"2 bits", 2, {0, 85, 170, 255}},
      {"3 bits", 3, {0, 36, 73, 109, 146, 182, 219, 255}},
      {"4 bits", 4, {0, 17, 34, 51, 68, 85, 102, 119, 136, 153, 170, 187, 204, 221, 238, 255}},
      {"5 bits", 5, {0,   8,   16,  25,  33,  41,  49,  58,  66,  74,  82,  90,  99,  107, 115, 123,
                     132, 140, 148, 156, 165, 173, 181, 189, 197, 206, 214, 222, 230, 239, 247, 255}},
      {"6 bits", 6, {0,   4,   8,   12,  16,  20,  24,  28,  32,  36,  40,  45,  49,  53,  57,  61,
                     65,  69,  73,  77,  81,  85,  89,  93,  97,  101, 105, 109, 113, 117, 121, 125,
                     130, 134, 138, 142, 146, 150, 154, 158, 162, 166, 170, 174, 178, 182, 186, 190,
                     194, 198, 202, 206, 210, 215, 219, 223, 227, 231, 235, 239, 243, 247, 251, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The span of channel values sharing the top `Bits` bits; with 3 bits the step is 32, so
    // channel 100 falls in span 100 / 32 = 3 and shows 109.
    const int step = 256 >> c.Bits;
    for (int channel = 0; channel < 256; ++channel) {
      // Every channel value within a level's span of the top bits shows that level.
      ASSERT_EQ(DisplayLevel(static_cast<std::uint8_t>(channel), c.Bits),
                c.Levels.at(static_cast<std::size_t>(channel / step)))
          << "channel " << channel;
    }
  }
}

TEST(DisplayLevel, EachLayoutKeepsItsOwnBitsPerChannel) {
  struct Case {
    const char* Name;
    DisplayBits Bits;
    Rgb In;
    Rgb Shown;
  };
  // Traced for 4:5:3 at 100: red takes 100 / 16 = 6 → 102, green 100 / 8 = 12 → 99, and blue 100 /
  // 32 = 3 → 109.
  const Case cases[] = {
      {"3:3:2 cube grey 51 loses its blue", {3, 3, 2}, {51, 51, 51}, {36, 36, 0}},
      {"3:3:2 cube 204", {3, 3, 2}, {204, 204, 204}, {219, 219, 255}},
      {"4:4:4 silver", {4, 4, 4}, {192, 192, 192}, {204, 204, 204}},
      {"4:5:3", {4, 5, 3}, {100, 100, 100}, {102, 99, 109}},
      {"5:6:5 maroon", {5, 6, 5}, {128, 0, 0}, {132, 0, 0}},
      {"6:6:6 white stays white", {6, 6, 6}, {255, 255, 255}, {255, 255, 255}},
      {"8:8:8 changes nothing", {8, 8, 8}, {1, 2, 3}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(AsDisplayShows(c.In, c.Bits), c.Shown);
  }
}

TEST(PhonePresets, TheT300ComesFirstAndEveryRowFitsTheDesign) {
  ASSERT_FALSE(PhonePresets().empty());
  EXPECT_EQ(DefaultPhone().Name(), "Sony Ericsson T300 / T302 / T306");
  EXPECT_EQ(DefaultPhone().Layout(), PictureLayout::T300());
  EXPECT_EQ(DefaultPhone().Bits, (DisplayBits{3, 3, 2}));
  std::set<std::string> names;
  for (const PhonePreset& phone : PhonePresets()) {
    SCOPED_TRACE(phone.Name());
    EXPECT_TRUE(names.insert(phone.Name()).second) << "named once";
    // Layout() must succeed for every preset's screen; a size outside the layout's range would
    // throw here.
    EXPECT_NO_THROW(phone.Layout());
    const long colors = phone.Bits.DisplayColors();
    // These counts are 2^(r+g+b) for 3:3:2, 4:5:3 (or 4:4:4), 5:6:5 and 6:6:6.
    EXPECT_TRUE(colors == 256 || colors == 4096 || colors == 65536 || colors == 262144) << colors;
  }
}

// The cases show that lowercase, spaces and hyphens are ignored, and that the maker may be left
// out, but a model prefix such as "t3" finds nothing.
TEST(PhonePresets, NamesMatchWithoutRegardToCaseSpacesOrHyphens) {
  struct Case {
    const char* Asked;
    const char* Found;  // nullptr: none
  };
  const Case cases[] = {
      {"Sony Ericsson T300 / T302 / T306", "Sony Ericsson T300 / T302 / T306"},
      {"t300", "Sony Ericsson T300 / T302 / T306"},
      {"sony-ericsson-t306", "Sony Ericsson T300 / T302 / T306"},
      {"SONYERICSSONT616", "Sony Ericsson T610 / T616"},
      {"k 7 5 0", "Sony Ericsson K750 / W800"},
      {"razr-v3", "Motorola RAZR V3"},
      {"sgh t100", "Samsung SGH-T100"},
      {"nokia 3510i", "Nokia 3510i"},
      {"t3", nullptr},
      {"", nullptr},
      {"iphone", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Asked);
    const auto found = FindPhone(c.Asked);
    if (c.Found == nullptr) {
      EXPECT_FALSE(found.has_value());
    } else {
      ASSERT_TRUE(found.has_value());
      EXPECT_EQ(found->Name(), c.Found);
    }
  }
}

// The backgrounds column of phones.md: the T300 shows GIF and JPEG, not PNG; the T720 only GIF;
// the Series 60 Nokias any picture; a phone whose formats are not known and a size given by
// hand say nothing.
TEST(PhonePresets, EachPhoneSaysWhichFormatsItShowsAsItsBackground) {
  struct Case {
    const char* Phone;
    const char* Format;
    // std::nullopt means the phone's backgrounds are not known; true or false is the phone's own
    // answer.
    std::optional<bool> Shows;
  };
  const Case cases[] = {
      {"t300", "jpeg", true},  {"t300", "gif", true},          {"t300", "png", false},         {"t300", "ppm", false},
      {"t68i", "wbmp", true},  {"t610", "png", false},         {"p900", "bmp", true},          {"k700", "PNG", true},
      {"t720", "jpeg", false}, {"t720", "gif", true},          {"6600", "jpeg", true},         {"6600", "ppm", true},
      {"s55", "bmp", true},    {"3510i", "gif", std::nullopt}, {"x100", "jpeg", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Phone) + " " + c.Format);
    // Every case names an existing phone, so dereferencing the optional here is valid.
    const PictureTarget target = PictureTarget::Of(*FindPhone(c.Phone));
    EXPECT_EQ(TargetShowsFormat(target, c.Format), c.Shows);
  }
  // A target given only by its size carries no phone and so says nothing about formats.
  EXPECT_EQ(TargetShowsFormat(PictureTarget::OfScreen("176x220"), "jpeg"), std::nullopt);
}

}  // namespace
}  // namespace tarvin

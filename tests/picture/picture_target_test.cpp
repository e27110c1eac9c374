/*
 * Checks what a PictureTarget holds and how screen sizes are read and written. A target built with
 * no phone named is the T300 preset, with its name, layout and 3-3-2 display bits. A named preset
 * carries its own name, layout and display, while a size typed by hand carries only a layout.
 * ParseScreenSize accepts several ways of writing a size, and ScreenSizeText's output always reads
 * back. OfScreen on text throws ScreenSizeError for text that is not a size, and also for a size
 * that parses but that the layout refuses.
 */
#include "picture/picture_target.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tarvin {
namespace {

// A default-built target must equal both Default() and Of(DefaultPhone()), so all three ways of
// naming no phone agree.
TEST(PictureTarget, WithNoPhoneNamedIsTheT300AndItsDisplay) {
  const PictureTarget target;
  EXPECT_EQ(target, PictureTarget::Default());
  EXPECT_EQ(target, PictureTarget::Of(DefaultPhone()));
  EXPECT_EQ(target.PresetName, "Sony Ericsson T300 / T302 / T306");
  EXPECT_EQ(target.Layout, PictureLayout::T300());
  // The extra parentheses keep the braces' commas from splitting the macro's arguments.
  EXPECT_EQ(target.Display, (DisplayBits{3, 3, 2}));
  EXPECT_TRUE(target.IsDefault());
}

TEST(PictureTarget, APresetCarriesItsNameLayoutAndDisplay) {
  const PhonePreset k700 = *FindPhone("K700");
  const PictureTarget target = PictureTarget::Of(k700);
  EXPECT_EQ(target.PresetName, k700.Name());
  EXPECT_EQ(target.Layout, PictureLayout::ForScreen(176, 220));
  EXPECT_EQ(target.Display, k700.Bits);
  EXPECT_EQ(target.Screen(), (ScreenSize{176, 220}));
  EXPECT_FALSE(target.IsDefault());
}

// 101 × 80 gives the T300's layout, yet IsDefault is false because PresetName and Display stay
// empty.
TEST(PictureTarget, ASizeGivenByHandHasNoPresetAndNoDisplayEvenAtTheT300sSize) {
  const PictureTarget target = PictureTarget::OfScreen(ScreenSize{101, 80});
  EXPECT_FALSE(target.PresetName.has_value());
  EXPECT_FALSE(target.Display.has_value());
  EXPECT_EQ(target.Layout, PictureLayout::T300());
  EXPECT_FALSE(target.IsDefault());
}

TEST(PictureTarget, ReadsASizeFromTextAndRefusesTextThatIsNone) {
  // The multiplication sign with spaces around it is read, as ScreenSizeText writes it.
  EXPECT_EQ(PictureTarget::OfScreen(std::string_view("176 × 220")).Layout, PictureLayout::ForScreen(176, 220));
  for (const char* text : {"", "176", "176x", "abc", "176*220"}) {
    SCOPED_TRACE(text);
    try {
      PictureTarget::OfScreen(std::string_view(text));
      // Reached only when nothing was thrown; any other exception type escapes the catch and fails
      // the test.
      ADD_FAILURE() << "taken";
    } catch (const ScreenSizeError& error) {
      EXPECT_EQ(std::string(error.what()),
                "неверный размер экрана «" + std::string(text) + "»: нужно ШИРИНАxВЫСОТА, например 176x220");
    }
  }
  // "20x20" parses as a size but the layout refuses it; only the exception type is checked here.
  EXPECT_THROW(PictureTarget::OfScreen(std::string_view("20x20")), ScreenSizeError) << "too small for the design";
}

TEST(ScreenSizeText, WritesTheSidesAroundTheMultiplicationSign) {
  EXPECT_EQ(ScreenSizeText({176, 220}), "176 × 220");
  EXPECT_EQ(ScreenSizeText({101, 80}), "101 × 80");
}

// Zero parses, and the layout refuses it later; each side allows at most five digits, so 99999 is
// taken and 100000 is not.
TEST(ParseScreenSize, TakesEveryWayASizeIsWrittenAndNothingElse) {
  const struct {
    const char* Name;
    const char* Text;
    std::optional<ScreenSize> Expected;
  } rows[] = {
      {"latin x, as the settings file of earlier versions kept it", "176x220", ScreenSize{176, 220}},
      {"capital X", "176X220", ScreenSize{176, 220}},
      {"multiplication sign", "176×220", ScreenSize{176, 220}},
      {"with spaces, as the window writes it", "176 × 220", ScreenSize{176, 220}},
      {"spaces around the whole", "  240 x 320 ", ScreenSize{240, 320}},
      {"zero is a size; the layout refuses it", "0x0", ScreenSize{0, 0}},
      {"five digits", "99999x1", ScreenSize{99999, 1}},
      {"six digits", "100000x1", std::nullopt},
      {"no sign", "176 220", std::nullopt},
      {"one side", "176x", std::nullopt},
      {"letters", "176xABC", std::nullopt},
      {"letters after a number", "176px x 220", std::nullopt},
      {"negative", "-176x220", std::nullopt},
      {"plus sign", "+176x220", std::nullopt},
      {"three sides", "1x2x3", std::nullopt},
      {"empty", "", std::nullopt},
      {"another sign", "176*220", std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(ParseScreenSize(row.Text), row.Expected);
  }
}

TEST(ParseScreenSize, ReadsWhatScreenSizeTextWrites) {
  // The extremes 4096 × 4096 and 1 × 99999 must also survive the round trip.
  for (const ScreenSize size : {ScreenSize{101, 80}, ScreenSize{4096, 4096}, ScreenSize{1, 99999}}) {
    EXPECT_EQ(ParseScreenSize(ScreenSizeText(size)), size);
  }
}

}  // namespace
}  // namespace tarvin

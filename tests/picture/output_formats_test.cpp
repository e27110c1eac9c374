// The table of output formats: the names tarvin-cli takes, the extensions of the suggested names,
// and which encoder each row runs with and without a reduction.
#include "picture/output_formats.h"

#include <gtest/gtest.h>

#include "export_test_support.h"
#include "support/scripted_environment.h"

namespace tarvin {
namespace {

using testing::Composed;
using testing::FixedClock;

// FindOutputFormat matches the Name exactly and is case-sensitive, so "GIF" and the jpeg extension
// "jpg" are not format names.
TEST(OutputFormats, NamesExtensionsAndSuggestedNames) {
  EXPECT_EQ(OutputFormatNames(), (std::vector<std::string>{"gif", "png", "jpeg", "ppm"}));
  struct Row {
    const char* Name;
    const char* Extension;
    const char* Suggested;  // for December 2026
  };
  // The suggested names differ only in their extension, and the jpeg row shows that the extension,
  // not the format name, ends the file name.
  const Row rows[] = {{"gif", "gif", "дек-2026.gif"},
                      {"png", "png", "дек-2026.png"},
                      {"jpeg", "jpg", "дек-2026.jpg"},
                      {"ppm", "ppm", "дек-2026.ppm"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    const OutputFormat* format = FindOutputFormat(row.Name);
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->Name, row.Name);
    EXPECT_EQ(format->Extension, row.Extension);
    EXPECT_EQ(SuggestedFileName(2026, 12, *format), row.Suggested);
  }
  EXPECT_EQ(FindOutputFormat("GIF"), nullptr);
  EXPECT_EQ(FindOutputFormat("jpg"), nullptr);
  EXPECT_EQ(FindOutputFormat(""), nullptr);
}

// The expected bytes come from calling each encoder directly, so a row passes only if Encode
// dispatches to the same encoder with the same reduction argument.
TEST(OutputFormats, EachRowRunsItsEncoderWithTheReductionItHonours) {
  const CalendarPicture picture = Composed(CalendarModel(FixedClock({2025, 2, 14})));
  const GifReductionOptions mono{"mono", "floyd-steinberg"};
  struct Row {
    const char* Name;
    std::optional<GifReductionOptions> Reduction;
    std::vector<std::uint8_t> Expected;
    // gif reduces colours even without options, png and jpeg only when given a reduction, and ppm
    // never does; its reduced row expects the plain EncodePpm bytes.
    bool Reduces;
  };
  const Row rows[] = {
      {"gif", std::nullopt, EncodeCalendarGif(picture), true},
      {"gif", mono, EncodeCalendarGif(picture, mono), true},
      {"png", std::nullopt, EncodeCalendarPng(picture), false},
      {"png", mono, EncodeCalendarPng(picture, mono), true},
      {"jpeg", std::nullopt, EncodeCalendarJpeg(picture), false},
      {"jpeg", mono, EncodeCalendarJpeg(picture, mono), true},
      {"ppm", std::nullopt, EncodePpm(picture), false},
      {"ppm", mono, EncodePpm(picture), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.Name) + (row.Reduction ? " reduced" : ""));
    const OutputFormat& format = *FindOutputFormat(row.Name);
    EXPECT_EQ(format.Encode(picture, row.Reduction), row.Expected);
    EXPECT_EQ(ReducesColors(format, row.Reduction), row.Reduces);
  }
  // Shows that the png reduction actually changes the output, so the two png rows above cannot
  // pass by being equal by accident.
  EXPECT_NE(EncodeCalendarPng(picture), EncodeCalendarPng(picture, mono));
}

TEST(OutputFormats, PpmIsAHeaderAndTheRgbTriples) {
  CalendarPicture picture;
  // Only the first and last pixels are set; the test expects pixel (1,0), never set, to encode as
  // 0,0,0.
  picture.SetPixel(0, 0, {1, 2, 3});
  picture.SetPixel(picture.Width() - 1, picture.Height() - 1, {250, 251, 252});
  const std::vector<std::uint8_t> bytes = EncodePpm(picture);
  // A binary P6 header: the width and height in decimal, then 255 as the largest channel value,
  // each line ending in a newline.
  const std::string header =
      "P6\n" + std::to_string(picture.Width()) + " " + std::to_string(picture.Height()) + "\n255\n";
  // After the header come exactly three bytes for each pixel, with no padding at row ends.
  ASSERT_EQ(bytes.size(), header.size() + 3u * static_cast<std::size_t>(picture.Width() * picture.Height()));
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + static_cast<long>(header.size())), header);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + static_cast<long>(header.size()),
                                      bytes.begin() + static_cast<long>(header.size()) + 6),
            (std::vector<std::uint8_t>{1, 2, 3, 0, 0, 0}));
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 3, bytes.end()), (std::vector<std::uint8_t>{250, 251, 252}));
}

}  // namespace
}  // namespace tarvin

// giflib's decoder (DGif) reading a GIF file held in memory: the reader, independent of ours,
// against which the tests and the fuzz target check every file our writer makes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvin::testing {

struct Rgb8 {
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;
  friend bool operator==(const Rgb8&, const Rgb8&) = default;
};

struct DecodedFrame {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool Interlaced = false;
  std::vector<Rgb8> LocalColors;  // every entry the file holds (a power of 2), padding included
  std::vector<std::uint8_t> Indices;
};

struct DecodedGif {
  int ScreenWidth = 0;
  int ScreenHeight = 0;
  std::vector<Rgb8> GlobalColors;
  std::vector<DecodedFrame> Frames;
};

// The decoded file, or giflib's reason for refusing it in `error`.
std::optional<DecodedGif> DecodeWithGiflib(const std::vector<std::uint8_t>& bytes, std::string& error);

// The same for a GoogleTest test (giflib_decoder_checks.cpp; the fuzz target has no GoogleTest):
// a file giflib refuses fails the calling test with giflib's reason and gives an empty result.
DecodedGif DecodeWithGiflib(const std::vector<std::uint8_t>& bytes);

// The colour of every pixel of the file's one frame, rows from the top, through the frame's own
// table or else the global one. Another number of frames, or an index beyond the table, fails
// the calling test and gives nothing.
std::vector<Rgb8> PixelColors(const DecodedGif& gif);

}  // namespace tarvin::testing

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

}  // namespace tarvin::testing

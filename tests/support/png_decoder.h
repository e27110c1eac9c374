// Reading back the PNG files the program writes: libpng's own reading side (its simplified
// API, which checks every chunk's CRC and the zlib stream) for the pixels, and a plain walk over
// the chunks to see what the file holds besides them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/giflib_decoder.h"

namespace tarvin::testing {

struct DecodedPng {
  int Width = 0;
  int Height = 0;
  std::vector<Rgb8> Pixels;  // rows from the top
};

// A file libpng refuses fails the calling test with libpng's reason and gives an empty result.
DecodedPng DecodeWithLibpng(const std::vector<std::uint8_t>& bytes);

// The chunk types in file order, "IHDR" first; an empty list where the signature is missing or a
// chunk runs past the end.
std::vector<std::string> PngChunkTypes(const std::vector<std::uint8_t>& bytes);

}  // namespace tarvin::testing

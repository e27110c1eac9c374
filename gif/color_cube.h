// The 216-colour cube, the export road's palette: six levels per channel, 0, 51, ..., 255, and
// entry 36r + 6g + b is the colour (51r, 51g, 51b), red varying slowest and blue fastest.
// Entry 0 is black, 5 pure blue, 30 pure green, 180 pure red, 215 white.
#pragma once

#include <cstdint>

namespace tarvin {

inline constexpr int CubeLevels = 6;
inline constexpr int CubeLevelStep = 51;
inline constexpr int CubeColors = CubeLevels * CubeLevels * CubeLevels;
inline constexpr int CubeRedWeight = CubeLevels * CubeLevels;
inline constexpr int CubeGreenWeight = CubeLevels;

// The level of a channel value, (value + 3) div 51: values round down unless they lie within 3
// of the next level. (value + 3) * 1288 / 65536 gives exactly that quotient for every value
// 0..255: it is the high half of a 16 x 16-bit product, one vector instruction per 16 pixels.
inline constexpr int CubeLevelBias = 3;
inline constexpr int CubeLevelMultiplier = 1288;
inline constexpr int CubeLevelShift = 16;
constexpr int CubeLevel(int channel) { return ((channel + CubeLevelBias) * CubeLevelMultiplier) >> CubeLevelShift; }

struct TCubeColor {
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;
};

// The colour of cube entry 0..215.
constexpr TCubeColor CubeColor(int entry) {
  return {static_cast<std::uint8_t>(CubeLevelStep * (entry / CubeRedWeight)),
          static_cast<std::uint8_t>(CubeLevelStep * (entry / CubeGreenWeight % CubeLevels)),
          static_cast<std::uint8_t>(CubeLevelStep * (entry % CubeLevels))};
}

}  // namespace tarvin

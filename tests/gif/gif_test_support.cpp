/*
 * Builds the inputs and expected values the GIF writer tests compare against. It fills rasters
 * pixel by pixel in each format's own byte layout and works out the colour a 15- or 16-bit raster
 * really holds. It also builds the 6 x 6 x 6 cube table that colours are reduced into and finds
 * the nearest palette entry by trying every one. SaveImage and LimitedStream capture what the
 * writer produces; LimitedStream refuses any write that would pass its byte limit. ImageEvents
 * copies the image's progress and warning callbacks into vectors, so it must stay alive while an
 * attached image can still call them.
 */
#include "gif_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/errors.h"

namespace tarvin::testing {
namespace {

// Level5 and Level6 keep the top 5 or 6 bits of an 8-bit channel, as the packed words store them.
// From5 and From6 widen a level back to 8 bits by repeating its top bits in the low ones, so level
// 31 gives 248 | 7 = 255 and level 0 gives 0.
unsigned Level5(std::uint8_t channel) { return unsigned{channel} >> 3; }
unsigned Level6(std::uint8_t channel) { return unsigned{channel} >> 2; }
std::uint8_t From5(unsigned level) { return static_cast<std::uint8_t>((level << 3) | (level >> 2)); }
std::uint8_t From6(unsigned level) { return static_cast<std::uint8_t>((level << 2) | (level >> 4)); }

}  // namespace

// Maps each channel to a level 0..5 by (c + 3) / 51, so 128 gives 131 / 51 = 2, 192 gives 3 and
// 255 gives 5. Silver (192, 192, 192) therefore lands on 36 * 3 + 6 * 3 + 3 = 129.
int ExpectedCubeIndex(Rgb8 color) {
  return 36 * ((color.Red + 3) / 51) + 6 * ((color.Green + 3) / 51) + (color.Blue + 3) / 51;
}

// Red varies slowest and blue fastest, so entry 36r + 6g + b is (51r, 51g, 51b), in the same order
// ExpectedCubeIndex counts. resize then appends 40 value-initialized entries after the 216 cube
// colours.
std::vector<Rgb8> ExpectedCubeTable() {
  std::vector<Rgb8> table;
  for (int r = 0; r < 6; ++r) {
    for (int g = 0; g < 6; ++g) {
      for (int b = 0; b < 6; ++b) {
        table.push_back(
            {static_cast<std::uint8_t>(51 * r), static_cast<std::uint8_t>(51 * g), static_cast<std::uint8_t>(51 * b)});
      }
    }
  }
  table.resize(256);
  return table;
}

// Writes each pixel straight into the scan line. 15- and 16-bit words go low byte first, and
// 24-bit and 4-byte pixels go blue, green, red, leaving the fourth byte of a 4-byte pixel as the
// raster had it. For example, pure red in pf15bit is 31 << 10 = 0x7C00, stored as 0x00, 0x7C.
TBitmap MakeTrueColorRaster(int width, int height, TPixelFormat format, const std::function<Rgb8(int, int)>& color) {
  TBitmap raster(width, height, format);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = raster.ScanLine(y);
    for (int x = 0; x < width; ++x) {
      const Rgb8 c = color(x, y);
      const auto at = static_cast<std::size_t>(x);
      unsigned word = 0;
      switch (format) {
        case pf15bit:
          word = (Level5(c.Red) << 10u) | (Level5(c.Green) << 5u) | Level5(c.Blue);
          row[2 * at] = static_cast<std::uint8_t>(word & 0xFFu);
          row[2 * at + 1] = static_cast<std::uint8_t>(word >> 8);
          break;
        case pf16bit:
          word = (Level5(c.Red) << 11u) | (Level6(c.Green) << 5u) | Level5(c.Blue);
          row[2 * at] = static_cast<std::uint8_t>(word & 0xFFu);
          row[2 * at + 1] = static_cast<std::uint8_t>(word >> 8);
          break;
        case pf24bit:
          row[3 * at] = c.Blue;
          row[3 * at + 1] = c.Green;
          row[3 * at + 2] = c.Red;
          break;
        default:  // pfDevice, pf32bit
          row[4 * at] = c.Blue;
          row[4 * at + 1] = c.Green;
          row[4 * at + 2] = c.Red;
          break;
      }
    }
  }
  return raster;
}

// Repeats the truncation MakeTrueColorRaster does, then widens the result. Channel 200 in pf15bit
// keeps level 25 and comes back as 200 | 6 = 206; 24- and 32-bit formats return the colour
// unchanged.
Rgb8 StoredColor(TPixelFormat format, Rgb8 color) {
  if (format == pf15bit) return {From5(Level5(color.Red)), From5(Level5(color.Green)), From5(Level5(color.Blue))};
  if (format == pf16bit) return {From5(Level5(color.Red)), From6(Level6(color.Green)), From5(Level5(color.Blue))};
  return color;
}

// Pixels are ORed into their bytes, so each index must fit the format's bit width and the scan
// lines must start at zero. In pf1bit pixel 0 takes the top bit (x = 3 lands in byte 0 at bit 4),
// and in pf4bit even pixels take the high nibble.
TBitmap MakeIndexedRaster(int width, int height, TPixelFormat format, const std::vector<Rgb8>& table,
                          const std::function<int(int, int)>& index) {
  TBitmap raster(width, height, format);
  std::vector<TRGBQuad> quads;
  for (const Rgb8& c : table) quads.push_back({c.Blue, c.Green, c.Red, 0});
  raster.SetColorTable(quads);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = raster.ScanLine(y);
    for (int x = 0; x < width; ++x) {
      const auto at = static_cast<std::size_t>(x);
      const auto value = static_cast<unsigned>(index(x, y));
      if (format == pf1bit) {
        row[at / 8] = static_cast<std::uint8_t>(row[at / 8] | (value << (7 - at % 8)));
      } else if (format == pf4bit) {
        row[at / 2] = static_cast<std::uint8_t>(row[at / 2] | (at % 2 == 0 ? value << 4 : value));
      } else {
        row[at] = static_cast<std::uint8_t>(value);
      }
    }
  }
  return raster;
}

// The strict < keeps the first entry on a tie. The starting distance 1 << 30 is above the largest
// possible sum, 3 * 255, and an empty palette returns 0.
int NearestByAbsoluteSum(const std::vector<Rgb8>& palette, Rgb8 color) {
  int best = 0;
  int bestDistance = 1 << 30;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const int distance = std::abs(palette[i].Red - color.Red) + std::abs(palette[i].Green - color.Green) +
                         std::abs(palette[i].Blue - color.Blue);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<int>(i);
    }
  }
  return best;
}

std::vector<Rgb8> PaletteColors(const TLogPalette& palette) {
  std::vector<Rgb8> colors;
  for (const TPaletteEntry& e : palette.Entries) colors.push_back({e.Red, e.Green, e.Blue});
  return colors;
}

Rgb8 PixelOf24(const TBitmap& raster, int x, int y) {
  const std::uint8_t* pixel = raster.ScanLine(y) + 3 * static_cast<std::size_t>(x);
  return {pixel[2], pixel[1], pixel[0]};
}

std::vector<std::uint8_t> SaveImage(TGIFImage& image) {
  MemoryStream stream;
  image.SaveToStream(stream);
  return stream.TakeBytes();
}

// A write either fits whole or is refused before any of its bytes are stored, so Bytes() holds
// only complete writes. limit_ - bytes_.size() cannot wrap because the vector never grows past
// limit_.
void LimitedStream::WriteBuffer(const std::uint8_t* data, std::size_t count) {
  if (count > limit_ - bytes_.size()) throw EWriteError();
  bytes_.insert(bytes_.end(), data, data + count);
}

// Replaces any handlers the image already had. Both lambdas capture this, so the ImageEvents must
// outlive every save that can call them.
void ImageEvents::Attach(TGIFImage& image) {
  image.OnProgress = [this](const TGIFObject& sender, TProgressStage stage, int percent, bool redrawNow,
                            const TRect& rect, const std::string& message) {
    Progress.push_back({&sender, stage, percent, redrawNow, rect, message});
  };
  image.OnWarning = [this](TGIFSeverity severity, const std::string& message) {
    Warnings.push_back({severity, message});
  };
}

}  // namespace tarvin::testing

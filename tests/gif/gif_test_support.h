// Helpers of the GIF image tests: rasters filled pixel by pixel in any format, the colours the
// reduction must give, and output streams that fail or record. giflib decodes what we write
// (support/giflib_decoder.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gif/bitmap.h"
#include "gif/gif_image.h"
#include "gif/streams.h"
#include "support/giflib_decoder.h"

namespace tarvin::testing {

// The cube index of a colour, straight from the rule: level (c + 3) div 51 per channel.
int ExpectedCubeIndex(Rgb8 color);
// The 256 colours of the reduced table: the cube in cube order, then black.
std::vector<Rgb8> ExpectedCubeTable();

// A raster of format whose pixel (x, y) has colour(x, y), written byte by byte in the format's
// own layout (5-5-5 and 5-6-5 words keep the top bits of each channel).
TBitmap MakeTrueColorRaster(int width, int height, TPixelFormat format, const std::function<Rgb8(int, int)>& color);
// The colour a true-colour raster made by MakeTrueColorRaster holds for colour: 5 and 6-bit
// channels widened by repeating their top bits.
Rgb8 StoredColor(TPixelFormat format, Rgb8 color);
// An indexed raster of format with table, pixel (x, y) holding index(x, y).
TBitmap MakeIndexedRaster(int width, int height, TPixelFormat format, const std::vector<Rgb8>& table,
                          const std::function<int(int, int)>& index);
// The entry nearest to color by the sum of the absolute channel differences, the first on a tie,
// found by trying every entry.
int NearestByAbsoluteSum(const std::vector<Rgb8>& palette, Rgb8 color);
// The entries of a logical palette as colours.
std::vector<Rgb8> PaletteColors(const TLogPalette& palette);

// Pixel (x, y) of a 24-bit raster.
Rgb8 PixelOf24(const TBitmap& raster, int x, int y);

// Everything an image writes, with the image's own SaveToStream.
std::vector<std::uint8_t> SaveImage(TGIFImage& image);

// Takes limit bytes in full and refuses the write that would go beyond them.
class LimitedStream final : public OutputStream {
 public:
  explicit LimitedStream(std::size_t limit) : limit_(limit) {}
  void WriteBuffer(const std::uint8_t* data, std::size_t count) override;
  using OutputStream::WriteBuffer;
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  std::size_t limit_;
  std::vector<std::uint8_t> bytes_;
};

struct ProgressReport {
  const TGIFObject* Sender = nullptr;
  TProgressStage Stage = psStarting;
  int Percent = 0;
  bool RedrawNow = false;
  TRect Rect;
  std::string Message;
};

struct WarningReport {
  TGIFSeverity Severity = gsInfo;
  std::string Message;
  friend bool operator==(const WarningReport&, const WarningReport&) = default;
};

// Records every progress report and warning of image.
struct ImageEvents {
  std::vector<ProgressReport> Progress;
  std::vector<WarningReport> Warnings;
  void Attach(TGIFImage& image);
};

}  // namespace tarvin::testing

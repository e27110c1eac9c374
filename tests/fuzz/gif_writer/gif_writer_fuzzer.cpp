// Fuzz target for the GIF writer: a raster of any pixel format and any size up to 512 x 512 is
// assigned to a TGIFImage and saved. giflib must read back exactly the frame's colour table and
// indices, and those must be what the raster holds: its own indices and table for 1, 4 and 8
// bits, the 216-colour cube index of every pixel for the others. The one refusal allowed is
// "Color not in color table", for an indexed raster with an index beyond its table.
//
// Input: byte 0 picks the format (bits 0-2), whether the pixels are the input's bytes repeated
// or noise seeded from them (bit 3), and whether the raster may be large (bit 4); bytes 1-2 and
// 3-4 give width and height (little-endian) modulo 513, or 33 for a small raster, so that most
// runs stay quick; byte 5 gives the size of an indexed raster's table; the rest fills the table
// and the rows.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "gif/gif_errors.h"
#include "gif/gif_image.h"
#include "support/giflib_decoder.h"

namespace tarvin {
namespace {

using testing::Rgb8;

inline constexpr int LargestSide = 512;
inline constexpr int SmallSide = 32;
// Flags of the input's first byte; its low three bits pick the format.
inline constexpr std::uint8_t NoiseFlag = 0x08;
inline constexpr std::uint8_t LargeFlag = 0x10;
// Channels of 15- and 16-bit pixels.
inline constexpr unsigned FiveBits = 0x1F;
inline constexpr unsigned SixBits = 0x3F;
inline constexpr std::size_t HeaderSize = 6;
inline constexpr std::array<TPixelFormat, 8> Formats = {pfDevice, pf1bit,  pf4bit,  pf8bit,
                                                        pf15bit,  pf16bit, pf24bit, pf32bit};
inline constexpr int CubeLevels = 6;
inline constexpr int CubeStep = 51;
inline constexpr int CubeColors = CubeLevels * CubeLevels * CubeLevels;
inline constexpr int ReducedTableSize = 256;
// Signature, logical screen descriptor and trailer.
inline constexpr std::size_t BlankFileSize = 6 + 7 + 1;
inline constexpr std::uint8_t TrailerByte = 0x3B;

// The raster being checked, for the report of a failure.
std::string currentCase;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", currentCase.c_str(), what.c_str());
  std::abort();
}

// The bytes that fill the raster: the input repeated, or a SplitMix64 stream seeded with the
// input's FNV-1a hash (the constants are those two algorithms' own).
class ByteSource {
 public:
  ByteSource(std::span<const std::uint8_t> bytes, bool noise) : bytes_(bytes), noise_(noise) {
    for (const std::uint8_t byte : bytes) state_ = (state_ ^ byte) * 0x100000001B3u;
  }
  std::uint8_t Next() {
    if (noise_) {
      std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
      return static_cast<std::uint8_t>(z ^ (z >> 31));
    }
    if (bytes_.empty()) return 0;
    const std::uint8_t byte = bytes_[at_];
    at_ = (at_ + 1) % bytes_.size();
    return byte;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  bool noise_;
  std::size_t at_ = 0;
  std::uint64_t state_ = 0xCBF29CE484222325u;
};

struct RasterCase {
  TPixelFormat Format = pfDevice;
  TBitmap Raster;
};

RasterCase MakeRaster(std::span<const std::uint8_t> input) {
  std::array<std::uint8_t, HeaderSize> header{};
  for (std::size_t i = 0; i < header.size() && i < input.size(); ++i) header[i] = input[i];
  const std::span<const std::uint8_t> rest =
      input.size() > HeaderSize ? input.subspan(HeaderSize) : input.subspan(0, 0);
  const TPixelFormat format = Formats[header[0] % Formats.size()];
  const int side = ((header[0] & LargeFlag) != 0 ? LargestSide : SmallSide) + 1;
  const int width = (header[1] | header[2] << 8) % side;
  const int height = (header[3] | header[4] << 8) % side;
  ByteSource source(rest, (header[0] & NoiseFlag) != 0);
  RasterCase made{format, TBitmap(width, height, format)};
  if (IsIndexedFormat(format)) {
    const std::size_t capacity = std::size_t{1} << BitsPerPixel(format);
    std::vector<TRGBQuad> table(header[5] % (capacity + 1));
    for (TRGBQuad& quad : table) quad = {source.Next(), source.Next(), source.Next(), 0};
    made.Raster.SetColorTable(table);
  }
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = made.Raster.ScanLine(y);
    for (std::size_t i = 0; i < made.Raster.RowBytes(); ++i) row[i] = source.Next();
  }
  return made;
}

Rgb8 Widened(unsigned red, unsigned green, unsigned blue, unsigned greenBits) {
  const auto widen = [](unsigned level, unsigned bits) {
    return static_cast<std::uint8_t>((level << (8 - bits)) | (level >> (2 * bits - 8)));
  };
  return {widen(red, 5), widen(green, greenBits), widen(blue, 5)};
}

// The colour of pixel x in a row of a true-colour format, as the format stores it.
Rgb8 TrueColorAt(TPixelFormat format, const std::uint8_t* row, std::size_t x) {
  if (format == pf15bit || format == pf16bit) {
    const unsigned word = row[2 * x] | static_cast<unsigned>(row[2 * x + 1]) << 8;
    if (format == pf15bit) return Widened(word >> 10 & FiveBits, word >> 5 & FiveBits, word & FiveBits, 5);
    return Widened(word >> 11 & FiveBits, word >> 5 & SixBits, word & FiveBits, 6);
  }
  const std::size_t size = format == pf24bit ? 3 : 4;
  return {row[size * x + 2], row[size * x + 1], row[size * x]};
}

std::uint8_t IndexAt(TPixelFormat format, const std::uint8_t* row, std::size_t x) {
  if (format == pf1bit) return static_cast<std::uint8_t>(row[x / 8] >> (7 - x % 8) & 1u);
  if (format == pf4bit) return static_cast<std::uint8_t>(x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] % 16);
  return row[x];
}

int CubeIndex(Rgb8 color) {
  const auto level = [](std::uint8_t channel) { return (channel + 3) / CubeStep; };
  return CubeLevels * CubeLevels * level(color.Red) + CubeLevels * level(color.Green) + level(color.Blue);
}

// What the frame must hold, worked out from the raster before the image touches it.
struct ExpectedFrame {
  std::vector<Rgb8> Colors;  // without padding
  std::vector<std::uint8_t> Indices;
};

ExpectedFrame Expect(const RasterCase& made) {
  const TBitmap& raster = made.Raster;
  ExpectedFrame expected;
  if (raster.Empty()) return expected;  // a blank frame, without table or pixels
  if (IsIndexedFormat(made.Format)) {
    for (const TRGBQuad& quad : raster.ColorTable()) expected.Colors.push_back({quad.Red, quad.Green, quad.Blue});
  } else {
    for (int i = 0; i < ReducedTableSize; ++i) {
      const auto level = [&](int power) {
        return static_cast<std::uint8_t>(i < CubeColors ? CubeStep * (i / power % CubeLevels) : 0);
      };
      expected.Colors.push_back({level(CubeLevels * CubeLevels), level(CubeLevels), level(1)});
    }
  }
  for (int y = 0; y < raster.Height(); ++y) {
    const std::uint8_t* row = raster.ScanLine(y);
    for (std::size_t x = 0; x < static_cast<std::size_t>(raster.Width()); ++x) {
      expected.Indices.push_back(IsIndexedFormat(made.Format)
                                     ? IndexAt(made.Format, row, x)
                                     : static_cast<std::uint8_t>(CubeIndex(TrueColorAt(made.Format, row, x))));
    }
  }
  return expected;
}

// Where two index lists part, for the report of a failure.
std::string FirstDifference(const std::vector<std::uint8_t>& got, const std::vector<std::uint8_t>& expected) {
  if (got.size() != expected.size())
    return std::to_string(got.size()) + " indices, not " + std::to_string(expected.size());
  const auto [a, b] = std::mismatch(got.begin(), got.end(), expected.begin());
  if (a == got.end()) return "none";
  return "index " + std::to_string(*a) + " at pixel " + std::to_string(a - got.begin()) + ", not " + std::to_string(*b);
}

std::vector<std::uint8_t> FramePixels(const TGIFSubImage& frame) {
  return {frame.Pixels(), frame.Pixels() + frame.PixelsSize()};
}

std::vector<Rgb8> FrameColors(const TGIFSubImage& frame) {
  std::vector<Rgb8> colors;
  for (const TRGBTriple& entry : frame.ColorMap().Entries()) colors.push_back({entry.Red, entry.Green, entry.Blue});
  return colors;
}

// The table as the file holds it: the entries, then black up to a power of two.
std::vector<Rgb8> Padded(std::vector<Rgb8> colors) {
  if (colors.empty()) return colors;
  std::size_t size = 2;
  while (size < colors.size()) size *= 2;
  colors.resize(size);
  return colors;
}

void CheckDecoded(const TGIFSubImage& frame, const std::vector<std::uint8_t>& file, int width, int height) {
  std::string error;
  const auto decoded = testing::DecodeWithGiflib(file, error);
  if (!decoded) Fail("giflib refuses the file: " + error);
  if (decoded->ScreenWidth != width || decoded->ScreenHeight != height) Fail("wrong logical screen");
  if (!decoded->GlobalColors.empty()) Fail("a global colour table was written");
  if (decoded->Frames.size() != 1) Fail(std::to_string(decoded->Frames.size()) + " frames decoded");
  const testing::DecodedFrame& got = decoded->Frames.front();
  if (got.Left != 0 || got.Top != 0 || got.Width != width || got.Height != height || got.Interlaced) {
    Fail("wrong image descriptor");
  }
  if (got.LocalColors != Padded(FrameColors(frame))) Fail("the decoded table is not the frame's");
  if (got.Indices != FramePixels(frame)) {
    Fail("the decoded indices are not the frame's: " + FirstDifference(got.Indices, FramePixels(frame)));
  }
}

void CheckRaster(std::span<const std::uint8_t> input) {
  RasterCase made = MakeRaster(input);
  const ExpectedFrame expected = Expect(made);
  const int width = made.Raster.Width();
  const int height = made.Raster.Height();
  currentCase = std::to_string(width) + " x " + std::to_string(height) + " raster of " +
                std::to_string(BitsPerPixel(made.Format)) + " bits, format " + std::to_string(made.Format) + ", " +
                std::to_string(made.Raster.ColorTable().size()) + " table entries";

  TGIFImage image;
  image.AssignSource(made.Raster);
  if (image.Frames().Count() != 1) Fail("the image has " + std::to_string(image.Frames().Count()) + " frames");
  const TGIFSubImage& frame = image.Frames()[0];
  // An empty raster leaves the frame blank, 0 x 0.
  const bool blank = made.Raster.Empty();
  if (frame.Width() != (blank ? 0 : width) || frame.Height() != (blank ? 0 : height))
    Fail("the frame has the wrong size");
  if (FrameColors(frame) != expected.Colors) Fail("the frame's colour table is not the raster's");
  if (FramePixels(frame) != expected.Indices) {
    Fail("the frame's indices are not the raster's: " + FirstDifference(FramePixels(frame), expected.Indices));
  }

  bool indexBeyondTable = false;
  for (const std::uint8_t index : expected.Indices) {
    indexBeyondTable = indexBeyondTable || index >= std::max<std::size_t>(expected.Colors.size(), 1);
  }
  MemoryStream stream;
  try {
    image.SaveToStream(stream);
  } catch (const GIFException& error) {
    if (std::string(error.what()) != "Color not in color table" || !indexBeyondTable) {
      Fail(std::string("refused: ") + error.what());
    }
    return;
  }
  if (indexBeyondTable) Fail("an index beyond the table was written");
  if (blank) {
    // A blank frame writes nothing of its own, and giflib refuses a file without an image, so
    // the file is checked as it stands: signature, a 0 x 0 screen without table, trailer.
    const std::vector<std::uint8_t>& file = stream.Bytes();
    const std::string signature(file.begin(), file.begin() + std::min<std::ptrdiff_t>(std::ssize(file), 6));
    if (file.size() != BlankFileSize || signature != "GIF87a" || file[6] != 0 || file[7] != 0 || file[8] != 0 ||
        file[9] != 0 || file.back() != TrailerByte) {
      Fail("an empty raster does not give a bare GIF file");
    }
    return;
  }
  CheckDecoded(frame, stream.Bytes(), width, height);
}

}  // namespace
}  // namespace tarvin

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tarvin::CheckRaster({data, size});
  return 0;
}

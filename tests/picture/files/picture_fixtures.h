// Picture files made in the test with the encoders of the libraries the readers use (libjpeg,
// libpng, giflib, libwebp with its mux) and BMP bytes laid out by hand, so that every fixture
// shows what it tests in a few pixels and no binary file is committed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "picture/background_picture.h"

namespace tarvin::testing {

using Bytes = std::vector<std::uint8_t>;

// A picture of the given pixels, RGBA a pixel, rows from the top.
BackgroundPicture PictureOf(int width, int height, std::vector<std::uint8_t> rgba);

// The picture's pixels as the rows of an 8-bit RGBA PNG.
Bytes RgbaRows(const BackgroundPicture& picture);

// Baseline JPEG, 4:4:4, of the picture's RGB (alpha dropped); `app1` is written as the APP1
// segment when given. `grey` writes one component (the red channel); `subsampled` 4:2:0.
Bytes JpegOf(const BackgroundPicture& picture, int quality, const Bytes& app1 = {}, bool grey = false,
             bool progressive = false, bool subsampled = false);
// A four-component JPEG of the inks as Adobe writes them (inverted: 255 is no ink), with its
// Adobe marker; `cmyk` has 4 bytes a pixel.
Bytes CmykJpegOf(int width, int height, const Bytes& cmyk);
// The APP1 segment's data of an EXIF block holding only the orientation tag.
Bytes ExifWithOrientation(int orientation, bool bigEndian);

// A PNG of any colour type and bit depth; `rows` are the packed rows as the format stores them.
struct PngFixture {
  int Width = 0;
  int Height = 0;
  int ColorType = 0;
  int BitDepth = 8;
  bool Interlaced = false;
  Bytes Rows;
  std::vector<std::uint8_t> Palette;  // RGB triples
  Bytes Transparency;                 // tRNS as stored
};
Bytes PngOf(const PngFixture& fixture);

// A GIF of frames on a logical screen, one palette for all.
struct GifFrame {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  std::vector<std::uint8_t> Indices;  // rows from the top
  int Transparent = -1;
  bool Interlaced = false;
};
Bytes GifOf(int screenWidth, int screenHeight, const std::vector<std::uint8_t>& paletteRgb,
            const std::vector<GifFrame>& frames);

// Lossless WebP of the picture, or an animation of the pictures (all of one size).
Bytes WebpOf(const BackgroundPicture& picture);
Bytes AnimatedWebpOf(const std::vector<BackgroundPicture>& frames);

// An uncompressed BMP: 24 or 32 bits, or 8 bits with the given palette (indices in `picture`'s
// red channel), bottom-up or top-down.
Bytes BmpOf(const BackgroundPicture& picture, int bits, bool topDown, const std::vector<std::uint8_t>& paletteRgb = {});

// A PNG header saying `width` × `height` in RGB, followed by an IDAT of deflated zeros that
// fills about `idatBytes`, and IEND: far more pixels than the file could hold uncompressed.
Bytes HugePngHeader(std::uint32_t width, std::uint32_t height, std::size_t idatBytes);

}  // namespace tarvin::testing

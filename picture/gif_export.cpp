#include "picture/gif_export.h"

#include <algorithm>
#include <span>
#include <stdexcept>

#include "gif/bitmap.h"
#include "gif/color_lookup.h"
#include "gif/color_reduction.h"
#include "gif/display_reduction.h"
#include "gif/dither_kernels.h"
#include "gif/gif_image.h"
#include "gif/streams.h"

namespace tarvin {
namespace {

inline constexpr std::size_t RasterBytesPerPixel = 3;  // blue, green, red

// The picture as a 24-bit raster, the form the colour reduction reads: the window's device raster
// holds the same colours with an unused fourth byte, which the reduction would first drop in a
// converted copy of the whole raster.
TBitmap ToRaster(const CalendarPicture& picture) {
  TBitmap raster(picture.Width(), picture.Height(), pf24bit);
  const std::vector<Rgb>& pixels = picture.Pixels();
  const auto width = static_cast<std::size_t>(picture.Width());
  for (int y = 0; y < picture.Height(); ++y) {
    std::uint8_t* at = raster.ScanLine(y);
    const Rgb* from = pixels.data() + width * static_cast<std::size_t>(y);
    for (std::size_t x = 0; x < width; ++x, at += RasterBytesPerPixel) {
      at[0] = from[x].Blue;
      at[1] = from[x].Green;
      at[2] = from[x].Red;
    }
  }
  return raster;
}

// What "Сохранить GIF" does before it asks for a name: the picture becomes a one-frame image.
void AssignPicture(TGIFImage& image, const CalendarPicture& picture) { image.AssignSource(ToRaster(picture)); }

// The module's reductions and, after them, the display's, which needs the display's bits and so
// has no value of the module's own.
const TReductionName DisplayReductionRow{ReduceGivenPalette, DisplayReductionName,
                                         "до 256 цветов, которые показывает дисплей телефона"};

const TReductionName& ReductionNamed(const std::string& name) {
  for (const TReductionName& reduction : ReductionNames) {
    if (name == reduction.Name) return reduction;
  }
  if (name == DisplayReductionRow.Name) return DisplayReductionRow;
  throw std::invalid_argument("неизвестный способ уменьшения цветов «" + name + "»");
}

TDitherMode DitherNamed(const std::string& name) {
  for (const TDitherKernel& kernel : DitherKernels) {
    if (name == kernel.Name) return kernel.Method;
  }
  throw std::invalid_argument("неизвестный способ рассеивания ошибки «" + name + "»");
}

static_assert(sizeof(Rgb) == 3, "the picture's pixels are red, green, blue byte triples, one after the other");

// The window's own reduction, the cube without dithering, straight from the picture: each index
// depends on its pixel alone, so the indices are computed into the frame itself, with no raster
// in between. The table is the one the reduction's 8-bit raster carries, the cube and then black
// up to 256 entries, so the file is the same byte for byte.
void AssignCubeIndices(TGIFImage& image, const CalendarPicture& picture) {
  const std::vector<Rgb>& pixels = picture.Pixels();
  image.AssignIndices(
      picture.Width(), picture.Height(), DefaultColorTable(pf8bit), [&](std::span<std::uint8_t> indices) {
        CubeIndicesOfRgb(reinterpret_cast<const std::uint8_t*>(pixels.data()), indices.data(), indices.size());
      });
}

// The display's reduction as an 8-bit raster with its own table, which the frame takes as it is.
TBitmap DisplayRaster(const CalendarPicture& picture, const GifReductionOptions& options) {
  const DisplayBits bits = options.Display.value_or(DisplayBits{});
  const TDisplayDiffusion diffusion = DiffusionOf(DitherNamed(options.Dither));
  std::vector<std::uint8_t> rgb;
  rgb.reserve(picture.Pixels().size() * RasterBytesPerPixel);
  for (const Rgb pixel : picture.Pixels()) rgb.insert(rgb.end(), {pixel.Red, pixel.Green, pixel.Blue});
  const TDisplayReduction reduced =
      ReduceForDisplay(rgb, picture.Width(), picture.Height(), {bits.Red, bits.Green, bits.Blue}, diffusion);
  TBitmap raster(picture.Width(), picture.Height(), pf8bit);
  std::vector<TRGBQuad> table;
  for (const TRGBTriple color : reduced.Palette) table.push_back({color.Blue, color.Green, color.Red, 0});
  raster.SetColorTable(std::move(table));
  const auto width = static_cast<std::size_t>(picture.Width());
  for (int y = 0; y < picture.Height(); ++y) {
    const auto from = reduced.Indices.begin() + static_cast<std::ptrdiff_t>(width * static_cast<std::size_t>(y));
    std::copy(from, from + static_cast<std::ptrdiff_t>(width), raster.ScanLine(y));
  }
  return raster;
}

// The same with the reduction chosen by the caller.
void AssignPicture(TGIFImage& image, const CalendarPicture& picture, const GifReductionOptions& options) {
  image.ReductionMethod = ReductionNamed(options.Method).Method;
  image.DitherMethod = DitherNamed(options.Dither);
  if (options.Method == DisplayReductionName) {
    image.AssignSource(DisplayRaster(picture, options));
    return;
  }
  if (image.ReductionMethod == ReduceCube216 && image.DitherMethod == DitherNone) {
    AssignCubeIndices(image, picture);
    return;
  }
  AssignPicture(image, picture);
}

std::vector<std::uint8_t> Encode(TGIFImage& image) {
  MemoryStream stream;
  image.SaveToStream(stream);
  return stream.TakeBytes();
}

}  // namespace

std::vector<std::string> GifReductionNames() {
  std::vector<std::string> names;
  for (const TReductionName& reduction : ReductionNames) names.emplace_back(reduction.Name);
  names.emplace_back(DisplayReductionRow.Name);
  return names;
}

GifReductionOptions DisplayReduction(std::optional<DisplayBits> display) {
  return {DisplayReductionName, FindDitherKernel(DefaultDisplayDither)->Name, display};
}

std::string GifReductionCaption(const std::string& name) { return ReductionNamed(name).Caption; }

std::vector<std::string> GifDitherNames() {
  std::vector<std::string> names;
  for (const TDitherKernel& kernel : DitherKernels) names.emplace_back(kernel.Name);
  return names;
}

std::vector<std::uint8_t> EncodeCalendarGif(const CalendarPicture& picture) {
  return EncodeCalendarGif(picture, GifReductionOptions{});
}

std::vector<std::uint8_t> EncodeCalendarGif(const CalendarPicture& picture, const GifReductionOptions& options) {
  TGIFImage image;
  AssignPicture(image, picture, options);
  return Encode(image);
}

namespace {

// The one frame the file holds: the writer puts its indices and its local table into the file
// as they are.
GifPictureColors FrameOf(const TGIFImage& image, const CalendarPicture& picture) {
  const TGIFSubImage& frame = image.Frames()[0];
  GifPictureColors colors;
  colors.Width = picture.Width();
  colors.Indices.assign(frame.Pixels(), frame.Pixels() + frame.PixelsSize());
  for (const TRGBTriple entry : frame.ColorMap().Entries())
    colors.Table.push_back({entry.Red, entry.Green, entry.Blue});
  return colors;
}

}  // namespace

GifPictureColors ReduceForGif(const CalendarPicture& picture, const GifReductionOptions& options) {
  TGIFImage image;
  AssignPicture(image, picture, options);
  return FrameOf(image, picture);
}

EncodedGif EncodeCalendarGifAndFrame(const CalendarPicture& picture, const GifReductionOptions& options) {
  TGIFImage image;
  AssignPicture(image, picture, options);
  EncodedGif encoded;
  encoded.Bytes = Encode(image);
  encoded.Frame = FrameOf(image, picture);
  return encoded;
}

std::vector<Rgb> ColorsToWrite(const CalendarPicture& picture, const std::optional<GifReductionOptions>& reduction) {
  if (!reduction) return picture.Pixels();
  const GifPictureColors reduced = ReduceForGif(picture, *reduction);
  std::vector<Rgb> pixels;
  pixels.reserve(reduced.Indices.size());
  for (const std::uint8_t index : reduced.Indices) pixels.push_back(reduced.Table.at(index));
  return pixels;
}

}  // namespace tarvin

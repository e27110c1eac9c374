#include "picture/gif_export.h"

#include <stdexcept>

#include "gif/bitmap.h"
#include "gif/color_reduction.h"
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

const TReductionName& ReductionNamed(const std::string& name) {
  for (const TReductionName& reduction : ReductionNames) {
    if (name == reduction.Name) return reduction;
  }
  throw std::invalid_argument("неизвестный способ уменьшения цветов «" + name + "»");
}

TDitherMode DitherNamed(const std::string& name) {
  for (const TDitherKernel& kernel : DitherKernels) {
    if (name == kernel.Name) return kernel.Method;
  }
  throw std::invalid_argument("неизвестный способ рассеивания ошибки «" + name + "»");
}

// The same with the reduction chosen by the caller.
void AssignPicture(TGIFImage& image, const CalendarPicture& picture, const GifReductionOptions& options) {
  image.ReductionMethod = ReductionNamed(options.Method).Method;
  image.DitherMethod = DitherNamed(options.Dither);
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
  return names;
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

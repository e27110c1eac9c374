/*
 * Decodes a GIF held in memory with giflib and copies the result into plain project structures.
 * DGifOpen pulls bytes through ReadFromMemory, which moves a MemorySource cursor over the caller's
 * vector. DGifSlurp then reads every frame, and each saved image's descriptor, colour table and
 * raster become one DecodedFrame. The GifFileType belongs to a unique_ptr with CloseGif, so it is
 * closed on every return, the error returns included.
 */
#include "support/giflib_decoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace tarvin::testing {
namespace {

// Refers to the caller's vector, which must outlive the decode; Position counts the bytes already
// handed to giflib.
struct MemorySource {
  const std::vector<std::uint8_t>& Bytes;
  std::size_t Position = 0;
};

// giflib's read callback: hands out what is left, so a short file shows as giflib's own error.
int ReadFromMemory(GifFileType* gif, GifByteType* buffer, int count) {
  auto& source = *static_cast<MemorySource*>(gif->UserData);
  // Position never passes the size, so the subtraction cannot wrap: 10 bytes, Position 8 and count
  // 4 give 2.
  const std::size_t taken = std::min(source.Bytes.size() - source.Position, static_cast<std::size_t>(count));
  std::memcpy(buffer, source.Bytes.data() + source.Position, taken);
  source.Position += taken;
  return static_cast<int>(taken);
}

std::vector<Rgb8> ColorsOf(const ColorMapObject* map) {
  std::vector<Rgb8> colors;
  if (map == nullptr) return colors;
  for (int i = 0; i < map->ColorCount; ++i)
    colors.push_back({map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue});
  return colors;
}

struct CloseGif {
  void operator()(GifFileType* gif) const {
    int ignored = 0;
    DGifCloseFile(gif, &ignored);
  }
};

}  // namespace

std::optional<DecodedGif> DecodeWithGiflib(const std::vector<std::uint8_t>& bytes, std::string& error) {
  MemorySource source{bytes};
  int openError = 0;
  const std::unique_ptr<GifFileType, CloseGif> gif(DGifOpen(&source, ReadFromMemory, &openError));
  if (!gif) {
    error = GifErrorString(openError);
    return std::nullopt;
  }
  if (DGifSlurp(gif.get()) != GIF_OK) {
    error = GifErrorString(gif->Error);
    return std::nullopt;
  }
  DecodedGif decoded;
  decoded.ScreenWidth = gif->SWidth;
  decoded.ScreenHeight = gif->SHeight;
  decoded.GlobalColors = ColorsOf(gif->SColorMap);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    DecodedFrame frame;
    frame.Left = image.ImageDesc.Left;
    frame.Top = image.ImageDesc.Top;
    frame.Width = image.ImageDesc.Width;
    frame.Height = image.ImageDesc.Height;
    frame.Interlaced = image.ImageDesc.Interlace;
    frame.LocalColors = ColorsOf(image.ImageDesc.ColorMap);
    // Width times Height in size_t: a 3 by 2 frame copies 6 indices.
    const auto count = static_cast<std::size_t>(frame.Width) * static_cast<std::size_t>(frame.Height);
    frame.Indices.assign(image.RasterBits, image.RasterBits + count);
    decoded.Frames.push_back(std::move(frame));
  }
  return decoded;
}

}  // namespace tarvin::testing

/*
 * Reads a GIF's first frame from memory through giflib's callback reader. ReadGifFile opens the
 * decoder over a ReadState cursor and walks the records in order; each graphic control extension
 * it meets sets the transparent index, and the first image descriptor hands over to
 * ReadFirstFrame. ReadFirstFrame decodes that frame row by row and places it on the logical
 * screen. Every giflib failure goes through Refuse, so that running out of memory has its own
 * message and anything else reads as a damaged file, and Closer releases the decoder on every path
 * out, throws included.
 */
#include "picture/files/gif_file.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "picture/files/picture_file_error.h"

namespace tarvin {
namespace {

// The whole file, and how many of its bytes giflib has taken so far; At never passes Bytes.size(),
// so the subtraction in ReadBytes cannot wrap.
struct ReadState {
  std::span<const std::uint8_t> Bytes;
  std::size_t At = 0;
};

int ReadBytes(GifFileType* gif, GifByteType* data, int size) {
  auto* state = static_cast<ReadState*>(gif->UserData);
  // At most `size` bytes, fewer at the end, and a negative size counts as zero: with 10 bytes left
  // and a request for 64, it copies 10 and returns 10, and giflib reads the short count as the
  // file running out.
  const std::size_t count = std::min(static_cast<std::size_t>(std::max(size, 0)), state->Bytes.size() - state->At);
  std::copy_n(state->Bytes.begin() + static_cast<std::ptrdiff_t>(state->At), count, data);
  state->At += count;
  return static_cast<int>(count);
}

struct Closer {
  // The close's error code is not looked at; only the release matters here.
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

[[noreturn]] void Refuse(int error, const std::string& name) {
  if (error == D_GIF_ERR_NOT_ENOUGH_MEM) throw PictureFileError(name, "для этого файла GIF не хватило памяти.");
  ThrowDamaged(name, "GIF");
}

// Reads the rest of an extension; a graphic control extension sets `transparent`, the index the
// next frame leaves transparent. False when the file fails.
bool ReadExtension(GifFileType* gif, int code, GifByteType* block, int& transparent) {
  // block[0] is the length of the extension's first sub-block, and its data follows it; a control
  // block that does not parse sets NO_TRANSPARENT_COLOR rather than keeping an earlier index.
  if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr) {
    GraphicsControlBlock control;
    transparent =
        DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK ? control.TransparentColor : NO_TRANSPARENT_COLOR;
  }
  // The remaining sub-blocks must be consumed so that the next record type is read from the right
  // place; giflib sets `block` to null after the last one.
  while (block != nullptr) {
    if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
  }
  return true;
}

// The file rows of the frame in the order the file holds them: one pass, or the four passes of
// an interlaced frame.
std::vector<int> RowOrder(int height, bool interlaced) {
  std::vector<int> rows;
  rows.reserve(static_cast<std::size_t>(height));
  if (!interlaced) {
    for (int y = 0; y < height; ++y) rows.push_back(y);
    return rows;
  }
  // Pass one takes rows 0, 8, 16…, pass two 4, 12…, pass three 2, 6, 10…, pass four the odd rows;
  // a height of 5 gives 0, 4, 2, 1, 3.
  constexpr std::array<int, 4> starts = {0, 4, 2, 1};
  constexpr std::array<int, 4> steps = {8, 8, 4, 2};
  for (std::size_t pass = 0; pass < starts.size(); ++pass) {
    for (int y = starts[pass]; y < height; y += steps[pass]) rows.push_back(y);
  }
  return rows;
}

BackgroundPicture ReadFirstFrame(GifFileType* gif, int transparent, const std::string& name) {
  const GifImageDesc& frame = gif->Image;
  // The frame's own size is checked before the line buffer is made; the screen's size is checked
  // again by NewPicture.
  CheckPictureSize(name, frame.Width, frame.Height);
  // A screen of no size (some writers leave it so) is the frame's own extent.
  const std::int64_t screenWidth = gif->SWidth > 0 ? gif->SWidth : std::int64_t{frame.Left} + frame.Width;
  const std::int64_t screenHeight = gif->SHeight > 0 ? gif->SHeight : std::int64_t{frame.Top} + frame.Height;
  // The frame's local colour map comes first, then the global one; a frame with neither cannot be
  // coloured.
  const ColorMapObject* colors = frame.ColorMap != nullptr ? frame.ColorMap : gif->SColorMap;
  if (colors == nullptr) ThrowDamaged(name, "GIF");
  // Transparent by default, so the screen outside the frame and every transparent index stay alpha
  // 0.
  BackgroundPicture picture = NewPicture(name, screenWidth, screenHeight);

  std::vector<GifPixelType> line(static_cast<std::size_t>(frame.Width));
  for (const int row : RowOrder(frame.Height, frame.Interlace)) {
    if (DGifGetLine(gif, line.data(), frame.Width) == GIF_ERROR) Refuse(gif->Error, name);
    const std::int64_t y = std::int64_t{frame.Top} + row;
    // Rows and columns past the screen are still read, which keeps the decoder in step, but are
    // dropped: on a screen 100 wide, a frame at Left 90 and 20 wide loses its columns 10 to 19.
    if (y >= screenHeight) continue;
    for (int column = 0; column < frame.Width; ++column) {
      const std::int64_t x = std::int64_t{frame.Left} + column;
      const int index = line[static_cast<std::size_t>(column)];
      if (x >= screenWidth || index == transparent) continue;
      std::uint8_t* pixel = &picture.Rgba[picture.Index(static_cast<int>(x), static_cast<int>(y))];
      // An index past the colour map leaves the pixel black but still opaque.
      if (index < colors->ColorCount) {
        const GifColorType color = colors->Colors[index];
        pixel[0] = color.Red;
        pixel[1] = color.Green;
        pixel[2] = color.Blue;
      }
      pixel[3] = 255;
    }
  }
  return picture;
}

}  // namespace

BackgroundPicture ReadGifFile(std::span<const std::uint8_t> bytes, const std::string& name) {
  ReadState state{bytes, 0};
  int error = 0;
  const std::unique_ptr<GifFileType, Closer> gif(DGifOpen(&state, ReadBytes, &error));
  if (!gif) Refuse(error, name);
  // A screen side of 0 passes here as 1, because ReadFirstFrame then takes the frame's own extent
  // instead.
  CheckPictureSize(name, gif->SWidth > 0 ? gif->SWidth : 1, gif->SHeight > 0 ? gif->SHeight : 1);
  int transparent = NO_TRANSPARENT_COLOR;
  for (;;) {
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR) Refuse(gif->Error, name);
    if (record == IMAGE_DESC_RECORD_TYPE) {
      if (DGifGetImageDesc(gif.get()) == GIF_ERROR) Refuse(gif->Error, name);
      return ReadFirstFrame(gif.get(), transparent, name);
    }
    if (record == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR) Refuse(gif->Error, name);
      if (!ReadExtension(gif.get(), code, block, transparent)) Refuse(gif->Error, name);
      continue;
    }
    // The file ended before any image descriptor.
    if (record == TERMINATE_RECORD_TYPE) throw PictureFileError(name, "в файле GIF нет ни одного кадра.");
    // Any other record type.
    ThrowDamaged(name, "GIF");
  }
}

}  // namespace tarvin

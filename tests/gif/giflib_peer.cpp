/*
 * Builds the two byte streams the giflib comparisons need. WrapImageData puts given LZW image data
 * inside a minimal GIF87a file: a screen descriptor, a zero-filled global table, one full-frame
 * image descriptor and the trailer. EncodeWithGiflib runs giflib's encoder into a vector through
 * the WriteToMemory callback, then cuts that file down to the image data alone. Both size the
 * colour table from the frame's bits per pixel, raised to at least 1. Any giflib failure becomes a
 * gtest failure and an empty result.
 */
#include "giflib_peer.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

namespace tarvin::testing {

namespace {

constexpr std::uint8_t ImageSeparator = 0x2C;
constexpr std::uint8_t Trailer = 0x3B;
constexpr std::uint8_t GlobalTableFlag = 0x80;
constexpr std::uint8_t InterlaceFlag = 0x40;
constexpr std::size_t SignatureBytes = 6;
constexpr std::size_t ScreenDescriptorBytes = 7;
constexpr std::size_t ImageDescriptorBytes = 10;
constexpr std::size_t BytesPerColor = 3;
// The four interlace passes: rows 0, 8, 16…, then 4, 12…, then 2, 6…, then every odd row.
constexpr std::array<int, 4> PassFirstRow = {0, 4, 2, 1};
constexpr std::array<int, 4> PassRowStep = {8, 8, 4, 2};

// Little-endian 16-bit field, so value must fit in 0..65535; 700 gives 0xBC, 0x02.
void PutWord(std::vector<std::uint8_t>& bytes, int value) {
  bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Raised to 1 so the tableBits - 1 packed into a descriptor never goes negative; 0 bits per pixel
// gives a two-entry table.
int TableBitsOf(const TIndexedFrame& frame) { return std::max(frame.BitsPerPixel, 1); }

std::string GiflibError(int code) {
  const char* text = GifErrorString(code);
  // Falls back to the bare number when giflib has no text for the code.
  return text == nullptr ? "giflib error " + std::to_string(code) : text;
}

// giflib's output callback: UserData is the vector handed to EGifOpen, and returning count reports
// the whole buffer as written.
int WriteToMemory(GifFileType* gif, const GifByteType* buffer, int count) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  bytes->insert(bytes->end(), buffer, buffer + count);
  return count;
}

// The row order in which an image's rows are stored.
std::vector<int> StoredRowOrder(int height, bool interlaced) {
  std::vector<int> rows;
  if (!interlaced) {
    for (int y = 0; y < height; ++y) rows.push_back(y);
    return rows;
  }
  // Interlaced height 5 gives 0, 4, 2, 1, 3.
  for (std::size_t pass = 0; pass < PassFirstRow.size(); ++pass) {
    for (int y = PassFirstRow[pass]; y < height; y += PassRowStep[pass]) rows.push_back(y);
  }
  return rows;
}

}  // namespace

std::vector<std::uint8_t> WrapImageData(const TIndexedFrame& frame, bool interlaced,
                                        const std::vector<std::uint8_t>& imageData) {
  const int tableBits = TableBitsOf(frame);
  std::vector<std::uint8_t> file = {'G', 'I', 'F', '8', '7', 'a'};
  PutWord(file, frame.Width);
  PutWord(file, frame.Height);
  // Global-table flag plus size bits tableBits - 1, meaning 2^tableBits entries; 8 bits gives
  // 0x87.
  file.push_back(static_cast<std::uint8_t>(GlobalTableFlag | (tableBits - 1)));
  file.push_back(0);  // background index
  file.push_back(0);  // aspect
  // All-black entries, 768 bytes at 8 bits; the tests look only at indices.
  file.insert(file.end(), BytesPerColor << tableBits, 0);
  file.push_back(ImageSeparator);
  PutWord(file, 0);
  PutWord(file, 0);
  PutWord(file, frame.Width);
  PutWord(file, frame.Height);
  // No local-table flag, so the decoder uses the global table written above.
  file.push_back(interlaced ? InterlaceFlag : 0);
  // imageData must already run from the minimum code size byte to the block terminator; nothing
  // here checks it.
  file.insert(file.end(), imageData.begin(), imageData.end());
  file.push_back(Trailer);
  return file;
}

std::vector<std::uint8_t> EncodeWithGiflib(const TIndexedFrame& frame, bool interlaced) {
  const int tableBits = TableBitsOf(frame);
  std::vector<std::uint8_t> file;
  int error = 0;
  GifFileType* gif = EGifOpen(&file, WriteToMemory, &error);
  if (gif == nullptr) {
    ADD_FAILURE() << "EGifOpen: " << GiflibError(error);
    return {};
  }
  // Passed as the local table, so its 2^tableBits entries are what dataStart counts below.
  ColorMapObject* colors = GifMakeMapObject(1 << tableBits, nullptr);
  // Short-circuits: each descriptor is written only if the step before succeeded.
  bool written = colors != nullptr &&
                 EGifPutScreenDesc(gif, frame.Width, frame.Height, tableBits, 0, nullptr) == GIF_OK &&
                 EGifPutImageDesc(gif, 0, 0, frame.Width, frame.Height, interlaced, colors) == GIF_OK;
  std::vector<GifPixelType> row(static_cast<std::size_t>(frame.Width));
  // For an interlaced frame the rows go to giflib in pass order, as stored in the file.
  for (const int y : StoredRowOrder(frame.Height, interlaced)) {
    if (!written) break;
    // giflib masks the line it is given in place, so it gets a copy.
    const auto first = frame.Pixels.begin() + static_cast<std::ptrdiff_t>(y) * frame.Width;
    std::copy_n(first, frame.Width, row.begin());
    written = EGifPutLine(gif, row.data(), frame.Width) == GIF_OK;
  }
  // gif is still open here, so its Error field is readable.
  if (!written) ADD_FAILURE() << "giflib encoder: " << GiflibError(gif->Error);
  GifFreeMapObject(colors);
  // Closing also flushes giflib's last bytes into file, so the slicing must wait until after it.
  if (EGifCloseFile(gif, &error) == GIF_ERROR) ADD_FAILURE() << "EGifCloseFile: " << GiflibError(error);
  if (!written) return {};
  // Past the signature, the screen descriptor, the image descriptor and the local table;
  // before the trailer.
  const std::size_t dataStart =
      SignatureBytes + ScreenDescriptorBytes + ImageDescriptorBytes + (BytesPerColor << tableBits);
  // At 8 bits the image data starts at 6 + 7 + 10 + 768 = 791.
  EXPECT_GT(file.size(), dataStart);
  EXPECT_EQ(file.back(), Trailer);
  // Guards the slice below against a range that would start past its end.
  if (file.size() <= dataStart) return {};
  // Drops only the trailer byte, keeping the code size byte through the block terminator.
  return {file.begin() + static_cast<std::ptrdiff_t>(dataStart), file.end() - 1};
}

}  // namespace tarvin::testing

// The encoders that turn one frame's colour indices into GIF image data: the minimum code size
// byte, the codes packed least significant bit first into sub-blocks, and the terminator.
// TGIFEncoder holds the frame walk and the bit packing; each kind supplies EncodePixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "gif/gif_writer.h"
#include "gif/little_endian.h"
#include "gif/streams.h"

namespace tarvin {

enum TGIFEncoderKind : std::uint8_t { ekLZW = 0, ekRunLength = 1 };

// Every new image starts with this kind; nothing in the program changes it.
inline constexpr TGIFEncoderKind DefaultEncoderKind = ekLZW;

// Codes are at most 12 bits wide, so 4095 is the largest code a decoder's table holds.
inline constexpr int MaxCodeWidth = 12;
inline constexpr int LargestCode = (1 << MaxCodeWidth) - 1;
// The minimum code size byte is never below 2, even for one-bit pixels.
inline constexpr int SmallestMinCodeSize = 2;

// Codes packed least significant bit first into an accumulator. Each code's whole bytes go
// straight into the block buffer within one 8-byte store, so that fewer than 8 bits stay
// behind and no branch depends on how many bytes a code completes.
struct TCodePacker {
  static constexpr int ByteBits = 8;

  // The two counters sit apart, so that a compiler does not pack an encoder loop's copies of
  // them into one vector register.
  int BitsHeld = 0;  // 0..7 between codes
  std::uint64_t BitAccumulator = 0;
  int CodeWidth = 0;

  void Put(int code, TGIFWriter& blocks) {
    blocks.Advance(Pack(BitAccumulator, BitsHeld, CodeWidth, code, blocks.Cursor()));
  }
  // The same on an encoder loop's own copies, which a compiler keeps in registers: stores the
  // bytes that code completes at cursor, which must lie below the writer's CursorLimit, and
  // returns the position after them.
  static std::uint8_t* Pack(std::uint64_t& bitAccumulator, int& bitsHeld, int codeWidth, int code,
                            std::uint8_t* cursor) {
    bitAccumulator |= static_cast<std::uint64_t>(code) << bitsHeld;
    bitsHeld += codeWidth;
    StoreLittleEndian(cursor, bitAccumulator);
    const int wholeBits = bitsHeld & ~(ByteBits - 1);
    bitAccumulator >>= wholeBits;
    bitsHeld -= wholeBits;
    return cursor + wholeBits / ByteBits;
  }
  // A decoder's table has outgrown the width once its next code no longer fits in it. The
  // next code never passes 4095, so at 12 bits the codes stay as they are.
  void WidenFor(int nextCode) {
    if (nextCode >> CodeWidth != 0) ++CodeWidth;
  }
};

class TGIFEncoder {
 public:
  TGIFEncoder() = default;
  TGIFEncoder(const TGIFEncoder&) = delete;
  TGIFEncoder& operator=(const TGIFEncoder&) = delete;
  virtual ~TGIFEncoder() = default;

  // Writes the whole image data of one frame to target. pixels holds frameWidth * frameHeight
  // indices, rows top to bottom, each left to right; when interlaced is set the rows are coded
  // in the order of the four interlace passes. An index not below indexCount throws
  // GIFException "Color not in color table": the whole bytes of the codes before it are
  // written, but neither the end code nor the terminator. A write the target refuses throws
  // its EWriteError, and nothing more is written.
  void EncodeFrame(OutputStream& target, std::uint8_t bitsPerPixel, int frameWidth, int frameHeight, bool interlaced,
                   const std::uint8_t* pixels, int indexCount);

 protected:
  // Produces every code of the frame, from the clear code that opens it up to but not
  // including the end code.
  virtual void EncodePixels() = 0;

  // Appends code at the current width (CodeWidth of packer_).
  virtual void PutCode(int code);
  // Puts out the clear code at the current width; the codes after it use startWidth_ again.
  virtual void EmitClear();
  // The next pixel's index in frame order, or NoMorePixels after the last one; throws
  // "Color not in color table" for an index not below the index count.
  int NextPixel();
  // The next stretch of pixels in frame order, all valid indices: the rest of the current row,
  // cut short before an invalid index. Empty after the last pixel; when the next pixel is
  // invalid it throws "Color not in color table" instead.
  std::span<const std::uint8_t> NextPixels();
  TGIFWriter& Blocks() { return *blockWriter_; }
  // How many pixels the frame has, and a bound that every pixel NextPixels hands out is below.
  std::size_t PixelCount() const {
    return static_cast<std::size_t>(frameWidth_) * static_cast<std::size_t>(frameHeight_);
  }
  int PixelBound() const;

  static constexpr int NoMorePixels = -1;

  TCodePacker packer_;
  int minCodeSize_ = 0;
  int startWidth_ = 0;  // code width after every clear code
  int clearCode_ = 0;
  int endCode_ = 0;
  int firstFreeCode_ = 0;  // the first string code after a clear code

 private:
  void BeginFrame(std::uint8_t bitsPerPixel, int frameWidth, int frameHeight, bool interlaced,
                  const std::uint8_t* pixels, int indexCount);
  void PutLastByte();
  const std::uint8_t* NextRow();
  [[noreturn]] static void RejectPixel();

  std::optional<TGIFWriter> blockWriter_;  // lives while a frame is encoded

  const std::uint8_t* pixels_ = nullptr;
  int indexCount_ = 0;
  int frameWidth_ = 0;
  int frameHeight_ = 0;
  bool interlaced_ = false;
  int rowsTaken_ = 0;
  int pass_ = 0;                              // interlace pass of the next row
  int nextRowY_ = 0;                          // the row that comes after the current one
  std::span<const std::uint8_t> rowRest_;     // pixels of the current row not yet checked
  std::span<const std::uint8_t> checkedRun_;  // checked pixels not yet taken by NextPixel
};

std::unique_ptr<TGIFEncoder> CreateEncoder(TGIFEncoderKind kind);

}  // namespace tarvin

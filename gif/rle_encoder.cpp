// Run-length coding that a decoder follows as LZW. A decoder defines, for each code after the
// first, the entry "previous string + first pixel of this one". Within a run of pixel p the
// codes go p, then the entry being defined (p p), then the next (p p p), ...: every code one
// pixel longer than the last, so a run of n pixels takes about sqrt(2n) codes. The tail that
// is shorter than the next step reuses an entry of this run.
#include "gif/rle_encoder.h"

namespace tarvin {

void TRLEEncoder::EncodePixels() {
  runCodes_.assign(LargestCode + 1, 0);
  EmitClear();
  int pixel = NextPixel();
  while (pixel != NoMorePixels) {
    long long length = 1;
    int next = NextPixel();
    for (; next == pixel; next = NextPixel()) ++length;
    EncodeRun(pixel, length);
    pixel = next;
  }
}

void TRLEEncoder::EncodeRun(int pixel, long long length) {
  lastLength_ = 0;
  while (length > 0) {
    if (lastLength_ == 0) {
      PutRunCode(pixel, 1);
      length -= 1;
    } else if (length > lastLength_) {
      // The entry this very code defines, named before the decoder has it: one pixel longer.
      const int longer = lastLength_ + 1;
      PutRunCode(decoderNextCode_, longer);
      length -= longer;
    } else {
      const int tail = static_cast<int>(length);
      PutRunCode(tail == 1 ? pixel : runCodes_[static_cast<std::size_t>(tail)], tail);
      length = 0;
    }
  }
}

// Puts out a code of length pixels of the run and follows the decoder's table and width.
void TRLEEncoder::PutRunCode(int code, int length) {
  PutCode(code);
  const int lengthBefore = lastLength_;
  lastLength_ = length;
  if (firstAfterClear_) {
    firstAfterClear_ = false;
    return;
  }
  // The new entry is the previous string and one more pixel; it is a run entry when the
  // previous code belonged to this run.
  if (lengthBefore > 0) runCodes_[static_cast<std::size_t>(lengthBefore + 1)] = decoderNextCode_;
  ++decoderNextCode_;
  packer_.WidenFor(decoderNextCode_);
  // As in the LZW encoder, the decoder's table stops at 4094 and a clear code follows.
  if (decoderNextCode_ >= LargestCode) EmitClear();
}

void TRLEEncoder::EmitClear() {
  TGIFEncoder::EmitClear();
  decoderNextCode_ = firstFreeCode_;
  firstAfterClear_ = true;
  lastLength_ = 0;
}

}  // namespace tarvin

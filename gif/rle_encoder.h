// The run-length form of the GIF encoder: runs of equal pixels become codes that any GIF
// decoder reads as ordinary LZW, with no hashed string table, only the codes of the run in
// hand. Never chosen by the program itself.
#pragma once

#include <vector>

#include "gif/gif_encoder.h"

namespace tarvin {

class TRLEEncoder final : public TGIFEncoder {
 protected:
  void EncodePixels() override;
  void EmitClear() override;

 private:
  void EncodeRun(int pixel, long long length);
  void PutRunCode(int code, int length);

  // The code the decoder gives the entry it defines on reading the next code.
  int decoderNextCode_ = 0;
  bool firstAfterClear_ = true;  // the decoder defines no entry for the first code after a clear
  int lastLength_ = 0;           // pixels in the last code of the current run; 0 before the first
  // runCodes_[n] is the code of n pixels of the current run's colour, for n = 2 .. lastLength_.
  std::vector<int> runCodes_;
};

}  // namespace tarvin

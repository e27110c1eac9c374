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
  int DecoderNextCode = 0;
  bool FirstAfterClear = true;  // the decoder defines no entry for the first code after a clear
  int LastLength = 0;           // pixels in the last code of the current run; 0 before the first
  // RunCodes[n] is the code of n pixels of the current run's colour, for n = 2 .. LastLength.
  std::vector<int> RunCodes;
};

}  // namespace tarvin

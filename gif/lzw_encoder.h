// The LZW form of the GIF encoder: strings of pixels found in a string table are put out as
// codes of 3 to 12 bits; a full table is answered with a clear code and a fresh start.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "gif/gif_encoder.h"
#include "gif/hash_table.h"
#include "gif/string_grid.h"

namespace tarvin {

class TLZWEncoder final : public TGIFEncoder {
 protected:
  void EncodePixels() override;
  // The LZW form of PutCode: packs the code, then widens the codes once the decoder's table
  // has outgrown the current width.
  void PutCode(int code) override;
  void EmitClear() override;

 private:
  template <class TTable>
  void EncodeWith(TTable& strings);
  template <class TTable>
  void EncodeRun(TTable& strings, std::span<const std::uint8_t> pixels);
  // The same for codes that the inner loop has gathered: the first went out with nextCode_ at
  // firstNextCode, each later one with nextCode_ one higher.
  void PutCodes(std::span<const std::uint16_t> codes, int firstNextCode);
  static int WidthFor(int nextCode);

  // The string table while a frame is encoded: the grid its thread keeps, or, for a frame
  // encoded while that grid is in use on the same thread, a hashed table of its own. The codes
  // that come out are the same with either.
  TStringGrid* grid_ = nullptr;
  std::unique_ptr<THashTable> strings_;
  int nextCode_ = 0;  // the code the next new string gets; never above 4094
  int match_ = 0;     // the code of the longest string matched so far
};

}  // namespace tarvin

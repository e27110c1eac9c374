#include "gif/string_grid.h"

#include <algorithm>
#include <new>

namespace tarvin {

TStringGrid::TStringGrid(int pixelBits)
    : entryCount_(EntryCount(pixelBits)), entries_(static_cast<TEntry*>(std::calloc(entryCount_, sizeof(TEntry)))) {
  if (!entries_) throw std::bad_alloc();
}

TStringGrid::~TStringGrid() = default;

// A new generation leaves every stored entry behind. When the generations run out, after 65535
// clear codes (a quarter of a billion pixels of noise), the grid is zeroed and they start again.
void TStringGrid::Reset() {
  if (generation_ == LastGeneration) {
    ZeroEntries();
    generation_ = FirstGeneration;
  } else {
    ++generation_;
  }
}

void TStringGrid::ZeroEntries() { std::fill_n(entries_.get(), entryCount_, TEntry{0, 0}); }

}  // namespace tarvin

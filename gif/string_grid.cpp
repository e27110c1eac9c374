#include "gif/string_grid.h"

#include <algorithm>

namespace tarvin {

TStringGrid::TStringGrid(int pixelBits)
    : Entries(EntryCount(pixelBits)),
      Grid(std::make_unique_for_overwrite<TEntry[]>(Entries)) {
  ZeroEntries();
}

TStringGrid::~TStringGrid() = default;

// A new generation leaves every stored entry behind. When the generations run out, after 65535
// clear codes (a quarter of a billion pixels of noise), the grid is zeroed and they start again.
void TStringGrid::Reset() {
  if (Generation == LastGeneration) {
    ZeroEntries();
    Generation = FirstGeneration;
  } else {
    ++Generation;
  }
}

void TStringGrid::ZeroEntries() { std::fill_n(Grid.get(), Entries, TEntry{0, 0}); }

}  // namespace tarvin

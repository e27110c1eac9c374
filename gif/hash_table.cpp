#include "gif/hash_table.h"

#include "gif/gif_errors.h"

namespace tarvin {

THashTable::THashTable() : storage_(std::make_unique<TStorage>()) { Reset(); }

THashTable::~THashTable() = default;

void THashTable::Reset() {
  storage_->Slots.fill(EmptySlot);
  storage_->Shortcuts.fill(TShortcut{0, 0});
}

void THashTable::AddString(std::uint32_t key, int code) {
  const TView view = View();
  view.Store(view.Probe(key).Slot, key, code);
}

int THashTable::FindString(std::uint32_t key) {
  return View().Find(static_cast<int>(key >> PixelBits), static_cast<int>(key & PixelMask)).Code;
}

void THashTable::TView::RefuseFullTable() {
  // The encoder clears the table long before this: it never holds more than 4089 strings
  // in the 8009 slots.
  throw GIFException(StringTableFullText);
}

}  // namespace tarvin

// The LZW encoder's string table: maps a string (the code of its prefix and one more pixel)
// to its own code, in a fixed open-addressed table of 8009 slots, with a per-code shortcut
// to the extension used last. Where a string sits never changes which codes come out.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace tarvin {

class THashTable {
 public:
  static constexpr std::size_t SlotCount = 8009;  // a prime, a little under twice 4096
  static constexpr int NotFound = -1;

  // Where a key was found, or the empty slot where it belongs.
  struct TProbe {
    int Code;          // NotFound when the key is absent
    std::size_t Slot;  // SlotCount when there is no such slot
  };

  class TView;

  THashTable();  // allocated empty
  THashTable(const THashTable&) = delete;
  THashTable& operator=(const THashTable&) = delete;
  ~THashTable();

  // A string's key: the code of its prefix (at most 12 bits) and its last pixel.
  static std::uint32_t KeyOf(int prefixCode, int pixel) {
    return static_cast<std::uint32_t>(prefixCode) << PixelBits | static_cast<std::uint32_t>(pixel);
  }

  // Empties the table.
  void Reset();
  void AddString(std::uint32_t key, int code);
  int FindString(std::uint32_t key);
  // The table as an encoder's inner loop uses it.
  TView View();

 private:
  friend class TView;

  static constexpr int PixelBits = 8;
  static constexpr std::uint32_t PixelMask = (1u << PixelBits) - 1;
  // A slot holds the key in its upper 20 bits and the string's 12-bit code below.
  static constexpr int CodeBits = 12;
  static constexpr std::uint32_t CodeMask = (1u << CodeBits) - 1;
  static constexpr std::size_t PrefixCount = std::size_t{1} << CodeBits;
  // No real key has all 20 bits set: its prefix code never exceeds 4094.
  static constexpr std::uint32_t EmptySlot = 0xFFFFFFFFu;
  // Fibonacci hashing: the top 13 bits of the product, folded into the 8009 slots.
  static constexpr std::uint32_t HashMultiplier = 0x9E3779B1u;
  static constexpr int SlotIndexBits = 13;

  // A prefix code's shortcut: the pixel it was last extended by, marked as set, and the code
  // of that extension.
  struct TShortcut {
    std::uint16_t Code;
    std::uint16_t Tag;  // 0 when not set
  };
  static constexpr std::uint16_t ShortcutSet = 1u << PixelBits;

  // The slots, then the shortcuts of the 4096 prefix codes, in one block: an inner loop then
  // needs one base address for both.
  struct TStorage {
    std::array<std::uint32_t, SlotCount> Slots;
    std::array<TShortcut, PrefixCount> Shortcuts;
  };
  std::unique_ptr<TStorage> storage_;
};

// The table's arrays as plain pointers. A compiler keeps a copy of this in registers through
// an encoder's inner loop, which it could not do with the table's own members. Valid while
// its table lives.
class THashTable::TView {
 public:
  // A string tends to grow the way it grew last time (flat areas, repeated patterns), so each
  // prefix code keeps a shortcut to the extension it was last looked up or stored with: one
  // load indexed by the code, no hashing. Walks on from next while the shortcuts know the
  // strings, with match the code of the string so far; returns the first pixel not taken.
  const std::uint8_t* FollowShortcuts(const std::uint8_t* next, const std::uint8_t* end, int& match) const {
    // Unsigned and full width, so that each code loaded serves as the next index as it is.
    std::size_t code = static_cast<std::size_t>(match);
    for (; next != end; ++next) {
      const TShortcut& shortcut = storage_->Shortcuts[code];
      if (shortcut.Tag != TagOf(*next)) break;
      code = shortcut.Code;
    }
    match = static_cast<int>(code);
    return next;
  }
  // The string's code, or NotFound with the empty slot where it belongs; a string found in
  // the slots becomes its prefix's shortcut.
  TProbe Find(int prefixCode, int pixel) const {
    const TShortcut& shortcut = storage_->Shortcuts[static_cast<std::size_t>(prefixCode)];
    if (shortcut.Tag == TagOf(pixel)) return {shortcut.Code, SlotCount};
    const TProbe found = Probe(KeyOf(prefixCode, pixel));
    if (found.Code != NotFound) Store(found.Slot, KeyOf(prefixCode, pixel), found.Code);
    return found;
  }

  // The look-up in the slots alone, by linear probing. Whether a slot is taken by another key
  // cannot be foreseen, so the first two slots are looked at together and the one where the
  // probe ends is picked by masks, not by a branch.
  TProbe Probe(std::uint32_t key) const {
    const std::size_t first = SlotOfKey(key);
    const std::size_t second = NextSlot(first);
    const std::uint32_t firstEntry = storage_->Slots[first];
    const std::uint32_t secondEntry = storage_->Slots[second];
    const std::uint32_t pickFirst = 0u - static_cast<std::uint32_t>(Ends(firstEntry, key));
    std::uint32_t entry = (firstEntry & pickFirst) | (secondEntry & ~pickFirst);
    const std::size_t slotMask = static_cast<std::size_t>(0) - (pickFirst & 1u);
    std::size_t slot = (first & slotMask) | (second & ~slotMask);
    // Further on, slot by slot. A probe that comes back to where it started has seen every
    // slot taken: the key is absent and has no place.
    while (!Ends(entry, key)) [[unlikely]] {
        slot = NextSlot(slot);
        if (slot == first) return {NotFound, SlotCount};
        entry = storage_->Slots[slot];
      }
    if (entry == EmptySlot) return {NotFound, slot};
    return {static_cast<int>(entry & CodeMask), slot};
  }

  // Stores the string at slot, which must be where a look-up of key ended with nothing added
  // since, and makes it its prefix's shortcut. Storing a string that is there already only
  // renews the shortcut.
  void Store(std::size_t slot, std::uint32_t key, int code) const {
    if (slot >= SlotCount) RefuseFullTable();
    const auto codeBits = static_cast<std::uint16_t>(static_cast<std::uint32_t>(code) & CodeMask);
    storage_->Slots[slot] = key << CodeBits | codeBits;
    storage_->Shortcuts[key >> PixelBits] = {codeBits, TagOf(static_cast<int>(key & PixelMask))};
  }

 private:
  friend class THashTable;
  explicit TView(TStorage* storage) : storage_(storage) {}

  static std::uint16_t TagOf(int pixel) { return static_cast<std::uint16_t>(ShortcutSet | pixel); }
  // A probe ends at the key's own slot or at an empty one.
  static bool Ends(std::uint32_t entry, std::uint32_t key) { return (entry >> CodeBits == key) | (entry == EmptySlot); }
  static std::size_t SlotOfKey(std::uint32_t key) {
    const std::uint32_t slot = (key * HashMultiplier) >> (32 - SlotIndexBits);
    return slot < SlotCount ? slot : slot - SlotCount;
  }
  // Linear probing visits every slot before it comes back to the start.
  static std::size_t NextSlot(std::size_t slot) { return slot + 1 == SlotCount ? 0 : slot + 1; }
  [[noreturn]] static void RefuseFullTable();

  TStorage* storage_;
};

inline THashTable::TView THashTable::View() { return TView(storage_.get()); }

}  // namespace tarvin

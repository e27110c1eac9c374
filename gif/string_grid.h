// The LZW encoder's string table: one entry for every pair of a last pixel and a prefix code, so
// that finding a string is a single load with no hashing and no probing. Each entry carries the
// generation it was stored in; a clear code starts a new generation, which empties the whole
// grid at once, so one grid serves frame after frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace tarvin {

class TStringGrid {
 public:
  static constexpr int NotFound = -1;

  // Where a string was looked for: its code (NotFound when absent) and its entry.
  struct TProbe {
    int Code;
    std::size_t Slot;
  };

  class TView;

  // A grid for pixels below 2^pixelBits (1..8), allocated empty.
  explicit TStringGrid(int pixelBits);
  TStringGrid(const TStringGrid&) = delete;
  TStringGrid& operator=(const TStringGrid&) = delete;
  ~TStringGrid();

  // Entries of a grid for pixels below 2^pixelBits.
  static std::size_t EntryCount(int pixelBits) { return std::size_t{1} << pixelBits << CodeBits; }

  // A string's key, which is also its entry: strings ending in the same pixel lie side by side,
  // so the strings of a run of one colour stay in a few cache lines.
  static std::uint32_t KeyOf(int prefixCode, int pixel) {
    return static_cast<std::uint32_t>(pixel) << CodeBits | static_cast<std::uint32_t>(prefixCode);
  }

  // Empties the grid.
  void Reset();
  // The table as an encoder's inner loop uses it; it must be taken again after a Reset.
  TView View() const;

 private:
  friend class TView;

  static constexpr int CodeBits = 12;
  // An entry: the string's code, and the generation it was stored in (0: never stored). The
  // code is a halfword of its own, so that a loaded code serves as the next index as it is.
  struct TEntry {
    std::uint16_t Code;
    std::uint16_t Generation;
  };
  static constexpr std::uint16_t FirstGeneration = 1;
  static constexpr std::uint16_t LastGeneration = 0xFFFF;

  void ZeroEntries();

  struct FreeEntries {
    void operator()(TEntry* entries) const noexcept { std::free(entries); }
  };

  std::size_t entryCount_;
  // From calloc: the pages of the grid are backed only once an entry in them is stored, so a
  // frame of a few colours touches a few of them.
  std::unique_ptr<TEntry, FreeEntries> entries_;
  std::uint16_t generation_ = FirstGeneration;
};

// The grid and its generation as plain values, which a compiler keeps in registers through an
// encoder's inner loop.
class TStringGrid::TView {
 public:
  // Walks on from next while the strings are in the grid, with match the code of the string so
  // far; returns the first pixel that makes a new string. Nothing is left for Probe to find.
  const std::uint8_t* FollowShortcuts(const std::uint8_t* next, const std::uint8_t* end, int& match) const {
    // Unsigned and full width, so that each code loaded serves as the next index as it is.
    std::size_t code = static_cast<std::size_t>(match);
    for (; next != end; ++next) {
      const TEntry* row = entries_ + (std::size_t{*next} << CodeBits);
      // Keeps the row's address out of the chain of loads, which is then one load per pixel.
      asm("" : "+r"(row));
      if (row[code].Generation != generation_) break;
      code = row[code].Code;
    }
    match = static_cast<int>(code);
    return next;
  }
  // After FollowShortcuts a string is never in the grid: the probe only names its entry.
  static TProbe Probe(std::uint32_t key) { return {NotFound, key}; }
  void Store(std::size_t slot, std::uint32_t /*key*/, int code) const {
    entries_[slot] = {static_cast<std::uint16_t>(code), generation_};
  }

 private:
  friend class TStringGrid;
  TView(TEntry* entries, std::uint16_t generation) : entries_(entries), generation_(generation) {}

  TEntry* entries_;
  std::uint16_t generation_;
};

inline TStringGrid::TView TStringGrid::View() const { return TView(entries_.get(), generation_); }

}  // namespace tarvin

// TGIFColorMap: one GIF colour table of at most 256 RGB triples, with its bit depth and its
// file form. The image's header owns the global table (TGIFGlobalColorMap), every frame its
// local one (TGIFLocalColorMap).
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "gif/bitmap.h"
#include "gif/gif_items.h"
#include "gif/streams.h"
#include "platform/color_value.h"

namespace tarvin {

struct TRGBTriple {
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;
  friend bool operator==(const TRGBTriple&, const TRGBTriple&) = default;
};

inline constexpr int MaxColorMapEntries = 256;
// Capacity grows to 16 entries first, then in steps of 32.
inline constexpr int ColorMapFirstCapacity = 16;
inline constexpr int ColorMapCapacityStep = 32;
// The display's flag for entries that must not be merged with the system's colours.
inline constexpr std::uint8_t PaletteNoCollapse = 0x04;

// The bits a table of count colours needs: 0 for none, else the smallest b >= 1 with 2^b >= count.
int BitsForColors(int count);

class TGIFSubImage;
class TGIFHeader;

class TGIFColorMap {
 public:
  // A pixel count per entry, as the colour-table optimiser gathers them.
  using UsageCounts = std::array<std::uint64_t, MaxColorMapEntries>;
  // Old index to new index.
  using IndexMap = std::array<std::uint8_t, MaxColorMapEntries>;

  TGIFColorMap() = default;
  TGIFColorMap(const TGIFColorMap&) = delete;
  TGIFColorMap& operator=(const TGIFColorMap&) = delete;
  virtual ~TGIFColorMap() = default;

  static TRGBTriple ColorToTriple(TColor color);
  static TColor TripleToColor(TRGBTriple triple);

  int EntryCount() const { return entryCount_; }
  int EntryCapacity() const { return static_cast<int>(entries_.size()); }
  bool UsageSorted() const { return usageSorted_; }
  // The meaningful entries, in table order.
  std::span<const TRGBTriple> Entries() const { return {entries_.data(), static_cast<std::size_t>(entryCount_)}; }

  void RemoveAll();
  void Reserve(int count);
  // "Color table overflow" on a full table, which then stays as it was.
  int AppendColor(TColor color);
  // Exact match; a usage-sorted table answers the first equal entry, any other the last; -1 if none.
  int FindColor(TColor color) const;
  int FindOrAppendColor(TColor color);
  void RemoveColor(int index);
  // A bad index warns "Invalid color index" and answers entry 0, or throws on an empty table.
  TColor ColorAt(int index) const;

  void LoadFromPalette(const TLogPalette& palette);
  void LoadFromQuads(std::span<const TRGBQuad> quads);
  void LoadFromRasterTable(const TBitmap& raster);
  // Nothing for an empty table; otherwise every entry with the no-collapse flag.
  std::optional<TLogPalette> MakePalette() const;

  int TableBits() const { return BitsForColors(entryCount_); }
  // The entries, then black up to 2^TableBits entries, in one write; nothing for an empty table.
  void WriteTable(OutputStream& stream) const;
  // count triples from stream, as a descriptor's size field announces them (at most 256,
  // else "Color table overflow"); fewer bytes throw "Premature end of data".
  void ReadTable(std::istream& stream, int count);
  // Capacity, count, entries and UsageSorted of source.
  void CopyFrom(const TGIFColorMap& source);

  virtual void Warn(TGIFSeverity severity, const std::string& message) const = 0;
  // Adds the pixels this table colours to counts.
  virtual void CountUsage(UsageCounts& counts) const = 0;
  virtual void RemapPixels(const IndexMap& map) = 0;
  // Reorders the entries by decreasing use and marks the table UsageSorted; answers whether
  // any entry moved.
  virtual bool SortByUsage() = 0;

 protected:
  // Tells the owner that the entries changed. An owner that drew GIF images would drop the
  // display palette it made from them here; the program draws none, so its owners keep no such
  // palette and the hook is empty.
  virtual void NotifyChanged() {}
  // The common part of SortByUsage.
  bool SortEntriesByUsage();

 private:
  std::vector<TRGBTriple> entries_;  // EntryCapacity triples
  int entryCount_ = 0;
  bool usageSorted_ = false;
};

class TGIFGlobalColorMap final : public TGIFColorMap {
 public:
  explicit TGIFGlobalColorMap(TGIFHeader& header) : header_(header) {}
  TGIFHeader& Header() const { return header_; }

  void Warn(TGIFSeverity severity, const std::string& message) const override;
  // Over every frame that has no local table of its own.
  void CountUsage(UsageCounts& counts) const override;
  void RemapPixels(const IndexMap& map) override;
  // Only an image with frames has any use to count.
  bool SortByUsage() override;

 private:
  TGIFHeader& header_;
};

class TGIFLocalColorMap final : public TGIFColorMap {
 public:
  explicit TGIFLocalColorMap(TGIFSubImage& frame) : frame_(frame) {}
  TGIFSubImage& Frame() const { return frame_; }

  void Warn(TGIFSeverity severity, const std::string& message) const override;
  void CountUsage(UsageCounts& counts) const override;
  void RemapPixels(const IndexMap& map) override;
  bool SortByUsage() override { return SortEntriesByUsage(); }

 private:
  TGIFSubImage& frame_;
};

}  // namespace tarvin

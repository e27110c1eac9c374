/*
 * Keeps a GIF colour table as a vector of RGB triples whose size is the capacity, with entryCount_
 * marking how many are meaningful and the rest spare room. Entries change only through
 * AppendColor, RemoveColor, the loaders, ReadTable and CopyFrom; the loaders and ReadTable start
 * from RemoveAll, so they rebuild the table whole. Sorting by usage leaves counting and remapping
 * pixels to the subclass: the global table reaches every frame without local entries, a local
 * table only its own frame.
 */
#include "gif/color_map.h"

#include <algorithm>
#include <numeric>

#include "gif/gif_errors.h"
#include "gif/gif_header.h"
#include "gif/gif_image.h"
#include "gif/sub_image.h"

namespace tarvin {
namespace {

// TColor holds red in its lowest byte, green in the next one and blue in the byte above that.
inline constexpr int GreenShift = 8;
inline constexpr int BlueShift = 16;
inline constexpr unsigned ChannelMask = 0xFF;

std::size_t ToSize(int value) { return static_cast<std::size_t>(value); }

}  // namespace

// Example: 1 colour needs 1 bit, 5 colours need 3, and 256 need 8.
int BitsForColors(int count) {
  if (count <= 0) return 0;
  int bits = 1;
  while ((1 << bits) < count) ++bits;
  return bits;
}

// Example: colour 0x00FF8010 splits into red 0x10, green 0x80 and blue 0xFF.
TRGBTriple TGIFColorMap::ColorToTriple(TColor color) {
  const auto value = static_cast<std::uint32_t>(color);
  return {static_cast<std::uint8_t>(value & ChannelMask),
          static_cast<std::uint8_t>((value >> GreenShift) & ChannelMask),
          static_cast<std::uint8_t>((value >> BlueShift) & ChannelMask)};
}

TColor TGIFColorMap::TripleToColor(TRGBTriple triple) {
  return static_cast<TColor>(triple.Red | (triple.Green << GreenShift) | (triple.Blue << BlueShift));
}

void TGIFColorMap::RemoveAll() {
  entries_.clear();
  entries_.shrink_to_fit();
  entryCount_ = 0;
  usageSorted_ = false;
}

void TGIFColorMap::Reserve(int count) {
  // Capacity only grows, and a count equal to it still grows it, which AppendColor relies on when
  // the spare room is used up. Example: 10 asks 16, 17 rounds up to 32, and 300 stops at 256.
  if (count < EntryCapacity()) return;
  int capacity = count <= ColorMapFirstCapacity
                     ? ColorMapFirstCapacity
                     : (count + ColorMapCapacityStep - 1) / ColorMapCapacityStep * ColorMapCapacityStep;
  capacity = std::min(capacity, MaxColorMapEntries);
  entries_.resize(ToSize(capacity));
}

int TGIFColorMap::AppendColor(TColor color) {
  // The check comes before any change, so an overflow leaves count and entries untouched.
  if (entryCount_ >= MaxColorMapEntries) throw GIFException(ColorTableOverflowText);
  if (entryCount_ >= EntryCapacity()) Reserve(entryCount_ + 1);
  entries_[ToSize(entryCount_)] = ColorToTriple(color);
  ++entryCount_;
  usageSorted_ = false;
  NotifyChanged();
  return entryCount_ - 1;
}

int TGIFColorMap::FindColor(TColor color) const {
  const TRGBTriple wanted = ColorToTriple(color);
  const std::span<const TRGBTriple> entries = Entries();
  // A usage-sorted table holds its most used entry first, so it is searched forward; any other
  // table is searched from the end and answers the latest equal entry.
  if (usageSorted_) {
    const auto found = std::find(entries.begin(), entries.end(), wanted);
    return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
  }
  for (int index = entryCount_ - 1; index >= 0; --index) {
    if (entries[ToSize(index)] == wanted) return index;
  }
  return -1;
}

int TGIFColorMap::FindOrAppendColor(TColor color) {
  const int index = FindColor(color);
  return index >= 0 ? index : AppendColor(color);
}

void TGIFColorMap::RemoveColor(int index) {
  // Later entries shift down one place, so every index above index falls by one; capacity stays,
  // and no pixel indices are changed here.
  if (index < 0 || index >= entryCount_) throw GIFException(InvalidColorIndexText);
  const auto first = entries_.begin() + index;
  std::copy(first + 1, entries_.begin() + entryCount_, first);
  --entryCount_;
  usageSorted_ = false;
  NotifyChanged();
}

TColor TGIFColorMap::ColorAt(int index) const {
  if (index >= 0 && index < entryCount_) return TripleToColor(entries_[ToSize(index)]);
  // The warning comes first, so an empty table still reports the bad index before it throws.
  Warn(gsWarning, InvalidColorIndexText);
  if (entryCount_ == 0) throw GIFException(ColorTableEmptyText);
  return TripleToColor(entries_[0]);
}

void TGIFColorMap::LoadFromPalette(const TLogPalette& palette) {
  RemoveAll();
  // A palette longer than 256 entries is cut to its first 256 without a warning.
  const int count = static_cast<int>(std::min(palette.Entries.size(), ToSize(MaxColorMapEntries)));
  if (count == 0) return;
  Reserve(count);
  for (int i = 0; i < count; ++i) {
    const TPaletteEntry& entry = palette.Entries[ToSize(i)];
    entries_[ToSize(i)] = {entry.Red, entry.Green, entry.Blue};
  }
  entryCount_ = count;
  NotifyChanged();
}

void TGIFColorMap::LoadFromQuads(std::span<const TRGBQuad> quads) {
  RemoveAll();
  const int count = static_cast<int>(std::min(quads.size(), ToSize(MaxColorMapEntries)));
  if (count == 0) return;
  Reserve(count);
  for (int i = 0; i < count; ++i) {
    const TRGBQuad& quad = quads[ToSize(i)];
    entries_[ToSize(i)] = {quad.Red, quad.Green, quad.Blue};
  }
  entryCount_ = count;
  NotifyChanged();
}

void TGIFColorMap::LoadFromRasterTable(const TBitmap& raster) {
  RemoveAll();
  const std::vector<TRGBQuad>& table = raster.ColorTable();
  LoadFromQuads(std::span(table).first(std::min(table.size(), ToSize(MaxColorMapEntries))));
  NotifyChanged();
}

std::optional<TLogPalette> TGIFColorMap::MakePalette() const {
  if (entryCount_ == 0) return std::nullopt;
  TLogPalette palette;
  for (const TRGBTriple& entry : Entries()) {
    palette.Entries.push_back({entry.Red, entry.Green, entry.Blue, PaletteNoCollapse});
  }
  return palette;
}

void TGIFColorMap::WriteTable(OutputStream& stream) const {
  if (entryCount_ == 0) return;
  // Padding up to 2^TableBits entries is black, as the zero-filled buffer already is.
  std::vector<std::uint8_t> bytes(3 * (std::size_t{1} << TableBits()));
  // Example: 5 entries need 3 bits, so the buffer holds 8 triples, 24 bytes, and the last 3
  // triples stay black.
  for (std::size_t i = 0; i < ToSize(entryCount_); ++i) {
    bytes[3 * i] = entries_[i].Red;
    bytes[3 * i + 1] = entries_[i].Green;
    bytes[3 * i + 2] = entries_[i].Blue;
  }
  stream.WriteBuffer(bytes);
}

void TGIFColorMap::ReadTable(std::istream& stream, int count) {
  RemoveAll();
  if (count > MaxColorMapEntries) throw GIFException(ColorTableOverflowText);
  // A negative count reads nothing and leaves an empty table.
  const int wanted = std::max(count, 0);
  Reserve(wanted);
  std::vector<char> bytes(3 * ToSize(wanted));
  stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (stream.gcount() != static_cast<std::streamsize>(bytes.size())) {
    // A short read leaves the table empty rather than partly filled.
    RemoveAll();
    throw GIFException(PrematureEndText);
  }
  for (std::size_t i = 0; i < ToSize(wanted); ++i) {
    entries_[i] = {static_cast<std::uint8_t>(bytes[3 * i]), static_cast<std::uint8_t>(bytes[3 * i + 1]),
                   static_cast<std::uint8_t>(bytes[3 * i + 2])};
  }
  entryCount_ = wanted;
}

void TGIFColorMap::CopyFrom(const TGIFColorMap& source) {
  // Without this guard RemoveAll would clear the source before it is copied.
  if (&source == this) return;
  RemoveAll();
  // The copy takes the source's capacity; only the counted entries are copied, and the spare ones
  // stay zero.
  entries_.assign(source.entries_.size(), TRGBTriple{});
  std::copy_n(source.entries_.begin(), source.entryCount_, entries_.begin());
  entryCount_ = source.entryCount_;
  usageSorted_ = source.usageSorted_;
  NotifyChanged();
}

bool TGIFColorMap::SortEntriesByUsage() {
  UsageCounts counts{};
  CountUsage(counts);
  std::vector<int> order(ToSize(entryCount_));
  std::iota(order.begin(), order.end(), 0);
  // stable_sort keeps entries of equal use in their old order, so an order that is no longer
  // ascending means an entry really moved. Example: counts 5, 9, 9 for entries 0, 1, 2 give order
  // 1, 2, 0.
  std::stable_sort(order.begin(), order.end(),
                   [&counts](int a, int b) { return counts[ToSize(a)] > counts[ToSize(b)]; });
  const bool moved = !std::is_sorted(order.begin(), order.end());
  if (moved) {
    IndexMap map{};
    // The identity fills all 256 places, so indices at or beyond entryCount_ map to themselves.
    std::iota(map.begin(), map.end(), std::uint8_t{0});
    // Starting from a copy keeps the spare entries past entryCount_ in place.
    std::vector<TRGBTriple> sorted(entries_);
    for (std::size_t position = 0; position < order.size(); ++position) {
      const auto old = ToSize(order[position]);
      sorted[position] = entries_[old];
      // map takes each old index to its new one: order 1, 2, 0 gives 0 to 2, 1 to 0 and 2 to 1,
      // which RemapPixels then applies to the pixels.
      map[old] = static_cast<std::uint8_t>(position);
    }
    entries_ = std::move(sorted);
    RemapPixels(map);
  }
  // The mark is set even when nothing moved, so FindColor afterwards searches forward.
  usageSorted_ = true;
  if (moved) NotifyChanged();
  return moved;
}

void TGIFGlobalColorMap::Warn(TGIFSeverity severity, const std::string& message) const {
  header_.Warn(severity, message);
}

void TGIFGlobalColorMap::CountUsage(UsageCounts& counts) const {
  for (const auto& frame : header_.Owner().Frames()) {
    // A frame with no local entries is coloured by the global table, so only such frames are
    // counted here and remapped below.
    if (frame->ColorMap().EntryCount() == 0) frame->CountIndexUsage(counts);
  }
}

void TGIFGlobalColorMap::RemapPixels(const IndexMap& map) {
  for (const auto& frame : header_.Owner().Frames()) {
    if (frame->ColorMap().EntryCount() == 0) frame->RemapIndices(map);
  }
}

// Without frames nothing is sorted, and the table is not marked UsageSorted.
bool TGIFGlobalColorMap::SortByUsage() { return !header_.Owner().Frames().Empty() && SortEntriesByUsage(); }

void TGIFLocalColorMap::Warn(TGIFSeverity severity, const std::string& message) const {
  frame_.Warn(severity, message);
}

void TGIFLocalColorMap::CountUsage(UsageCounts& counts) const { frame_.CountIndexUsage(counts); }

void TGIFLocalColorMap::RemapPixels(const IndexMap& map) { frame_.RemapIndices(map); }

}  // namespace tarvin

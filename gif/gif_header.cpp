/*
 * Writes the GIF header: the signature, the version the owner asks for, the logical screen
 * descriptor and, when its flag is set, the global colour table. Each save first rebuilds the
 * packed screen byte from the owner's largest table and the global map.
 */
#include "gif/gif_header.h"

#include <algorithm>
#include <array>

#include "gif/gif_errors.h"
#include "gif/gif_image.h"

namespace tarvin {
namespace {

inline constexpr std::array<std::uint8_t, 3> Signature = {'G', 'I', 'F'};
inline constexpr std::array<std::uint8_t, 3> Version87a = {'8', '7', 'a'};
inline constexpr std::array<std::uint8_t, 3> Version89a = {'8', '9', 'a'};

}  // namespace

int TGIFHeader::RequiredVersion() const {
  return globalMap_.UsageSorted() || ScreenDescriptor.AspectByte != 0 ? GIFVersion89a : GIFVersion87a;
}

void TGIFHeader::ComputePackedByte() {
  // With no colours anywhere the largest table has 0 bits: resolution -1 and size field 7.
  const int largestBits = Owner().LargestTableBits();
  const int resolution = largestBits - 1;

  // For largestBits 8 the resolution and the size field both come to 7; for 1 both are 0. The
  // masks keep the -1 of an empty picture inside its field.
  unsigned packed = static_cast<unsigned>(resolution * (1 << ColorResolutionShift)) & ColorResolutionMask;
  packed |= static_cast<unsigned>(largestBits - 1) & TableSizeMask;
  if (globalMap_.EntryCount() > 0) {
    packed |= GlobalTableFlag;
    if (globalMap_.UsageSorted()) packed |= GlobalSortFlag;
  }
  ScreenDescriptor.ScreenPackedFields = static_cast<std::uint8_t>(packed);
}

void TGIFHeader::SaveToStream(OutputStream& stream) {
  const int version = Owner().FileVersion();
  // The check comes before any write, so an image without a version leaves the stream untouched.
  if (version == GIFVersionNone) throw GIFException(UnsupportedVersionText);
  ComputePackedByte();
  stream.WriteBuffer(Signature.data(), Signature.size());
  const auto& versionText = version == GIFVersion89a ? Version89a : Version87a;
  stream.WriteBuffer(versionText.data(), versionText.size());
  stream.WriteWord(ScreenDescriptor.LogicalWidth);
  stream.WriteWord(ScreenDescriptor.LogicalHeight);
  const std::uint8_t rest[] = {ScreenDescriptor.ScreenPackedFields, ScreenDescriptor.BackgroundIndex,
                               ScreenDescriptor.AspectByte};
  stream.WriteBuffer(rest, sizeof rest);
  // Reads the flag just computed, so an empty global map writes no table.
  if ((ScreenDescriptor.ScreenPackedFields & GlobalTableFlag) != 0) globalMap_.WriteTable(stream);
}

void TGIFHeader::CopyFrom(const TGIFHeader& source) {
  ScreenDescriptor = source.ScreenDescriptor;
  globalMap_.CopyFrom(source.globalMap_);
}

}  // namespace tarvin

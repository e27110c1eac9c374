#include "gif/sub_image.h"

#include <array>
#include <cstring>
#include <utility>

#include "gif/color_reduction.h"
#include "gif/dib.h"
#include "gif/gif_encoder.h"
#include "gif/gif_errors.h"
#include "gif/gif_image.h"
#include "gif/little_endian.h"

namespace tarvin {
namespace {

inline constexpr const char* ConvertingText = "Converting...";
inline constexpr int FullPercent = 100;
// Conversion progress is reported at every 32nd row.
inline constexpr int ProgressRowStep = 32;
inline constexpr std::size_t DescriptorSize = 10;
inline constexpr unsigned ByteBits = 8;

bool InGIFRange(int value) { return value >= 0 && value <= LargestGIFDimension; }

}  // namespace

TGIFSubImage::TGIFSubImage(TGIFImage& owner) : TGIFItem(owner), colorMap_(*this), extensions_(owner) {}

TGIFSubImage::~TGIFSubImage() = default;

TGIFGraphicControlExtension* TGIFSubImage::ControlExtension() const {
  for (const auto& extension : extensions_) {
    if (auto* control = dynamic_cast<TGIFGraphicControlExtension*>(extension.get())) return control;
  }
  return nullptr;
}

void TGIFSubImage::AssignSource(std::nullptr_t) { ResetFrame(); }

void TGIFSubImage::AssignSource(const TGIFSubImage& source) {
  if (&source == this) return;
  ResetFrame();
  SetFrameBounds(source.Left(), source.Top(), source.Width(), source.Height());
  descriptor_.ImagePackedFields = source.descriptor_.ImagePackedFields;
  pixels_ = source.pixels_;
  colorMap_.CopyFrom(source.colorMap_);
  for (const auto& extension : source.extensions_) extensions_.Add(extension->CloneFor(*this));
  transparent_ = source.transparent_;
  if (source.cachedRaster_) cachedRaster_ = std::make_unique<TBitmap>(*source.cachedRaster_);
}

void TGIFSubImage::AssignSource(TBitmap& source) { ConvertRaster(source, false); }

void TGIFSubImage::AssignSource(TBitmap&& source) { ConvertRaster(source, true); }

void TGIFSubImage::AssignIndices(int width, int height, std::span<const TRGBQuad> table,
                                 const std::function<void(std::span<std::uint8_t>)>& fill) {
  ResetFrame();
  // In two steps as a raster's size is taken, so that the image's screen grows alike.
  SetFrameBounds(Left(), Top(), width, Height());
  SetFrameBounds(Left(), Top(), Width(), height);
  colorMap_.LoadFromQuads(table);
  if (!IsBlank()) fill({pixels_.Data(), pixels_.Size()});
}

void TGIFSubImage::ConvertRaster(TBitmap& source, bool releaseSource) {
  ResetFrame();
  if (source.Empty()) return;
  SetFrameBounds(Left(), Top(), source.Width(), Height());
  SetFrameBounds(Left(), Top(), Width(), source.Height());
  // The indices are allocated once the reduction is done: a large frame does not hold them
  // beside the source and its reduced copy.
  ReleasePixels();

  TPixelFormat format = source.PixelFormat();
  if (IsIndexedFormat(format)) {
    cachedRaster_ = releaseSource ? std::make_unique<TBitmap>(std::move(source)) : std::make_unique<TBitmap>(source);
  } else {
    const TGIFImage& image = Owner();
    cachedRaster_ = ReduceToPalette(source, image.ReductionMethod, image.DitherMethod, image.ReductionDepth, nullptr);
    format = cachedRaster_->PixelFormat();
  }
  // A moved-from raster is left empty, not with a size and no rows.
  if (releaseSource) source = TBitmap();
  AllocatePixels();

  Progress(psStarting, 0, false);
  try {
    ImportRows(*cachedRaster_, IsIndexedFormat(format) ? format : pf24bit);
  } catch (...) {
    Progress(psEnding, 0, true);
    throw;
  }
  Progress(psEnding, FullPercent, true);
}

// The raster is read in format, which its reader switches it to. No transparency mask is made:
// a mask serves only to draw a transparent frame, and the program neither draws GIF images nor
// saves transparent rasters.
void TGIFSubImage::ImportRows(TBitmap& raster, TPixelFormat format) {
  TDIBReader reader(raster, format);
  // A raster that does not cover the frame (the empty answer of an unknown reduction) has no
  // rows to give.
  if (raster.Width() < Width() || raster.Height() < Height()) throw EInvalidGraphicOperation(ScanLineRangeText);
  switch (format) {
    case pf8bit: ImportIndexedRows8(raster); break;
    case pf4bit: ImportIndexedRows4(raster); break;
    case pf1bit: ImportIndexedRows1(raster); break;
    default: ImportTrueColorRows(raster); break;
  }
}

// Our rasters are device-independent in every indexed format, so the table is the raster's own.
void TGIFSubImage::ImportIndexedRows8(const TBitmap& raster) {
  colorMap_.LoadFromRasterTable(raster);
  const auto width = static_cast<std::size_t>(Width());
  for (int y = 0; y < Height(); ++y) {
    ReportRow(y);
    std::memcpy(pixels_.Data() + static_cast<std::size_t>(y) * width, raster.ScanLine(y), width);
  }
}

void TGIFSubImage::ImportIndexedRows4(const TBitmap& raster) { ImportPackedRows<4>(raster); }

void TGIFSubImage::ImportIndexedRows1(const TBitmap& raster) { ImportPackedRows<1>(raster); }

// Indices of BitsPerPixel bits (1 or 4), packed into bytes from the high bits down.
template <unsigned BitsPerPixel>
void TGIFSubImage::ImportPackedRows(const TBitmap& raster) {
  colorMap_.LoadFromPalette(raster.Palette());
  const auto width = static_cast<std::size_t>(Width());
  constexpr unsigned PerByte = ByteBits / BitsPerPixel;
  constexpr unsigned Mask = (1u << BitsPerPixel) - 1;
  for (int y = 0; y < Height(); ++y) {
    ReportRow(y);
    const std::uint8_t* row = raster.ScanLine(y);
    std::uint8_t* out = pixels_.Data() + static_cast<std::size_t>(y) * width;
    for (std::size_t x = 0; x < width; ++x) {
      const unsigned shift = (PerByte - 1 - static_cast<unsigned>(x % PerByte)) * BitsPerPixel;
      out[x] = static_cast<std::uint8_t>((unsigned{row[x / PerByte]} >> shift) & Mask);
    }
  }
}

// The table lists the distinct colours in the order they are first met. The colours are taken
// as red-green-blue straight away, so no exchange of red and blue is needed afterwards.
void TGIFSubImage::ImportTrueColorRows(const TBitmap& raster) {
  struct RecentColor {
    TColor Color = -1;
    int Index = 0;
  };
  // The eight colours met last, tried before the table; they change no answer.
  std::array<RecentColor, 8> recent{};
  std::size_t nextRecent = 0;

  colorMap_.RemoveAll();
  const auto width = static_cast<std::size_t>(Width());
  for (int y = 0; y < Height(); ++y) {
    ReportRow(y);
    const std::uint8_t* pixel = raster.ScanLine(y);
    std::uint8_t* out = pixels_.Data() + static_cast<std::size_t>(y) * width;
    for (std::size_t x = 0; x < width; ++x, pixel += 3) {
      const TColor color = TGIFColorMap::TripleToColor({pixel[2], pixel[1], pixel[0]});
      const RecentColor* hit = nullptr;
      for (const RecentColor& candidate : recent) {
        if (candidate.Color == color) hit = &candidate;
      }
      int index = 0;
      if (hit != nullptr) {
        index = hit->Index;
      } else {
        index = colorMap_.FindOrAppendColor(color);
        recent[nextRecent] = {color, index};
        nextRecent = (nextRecent + 1) % recent.size();
      }
      out[x] = static_cast<std::uint8_t>(index);
    }
  }
}

void TGIFSubImage::ReportRow(int y) {
  if (y % ProgressRowStep == 0) Progress(psRunning, PercentOf(y, Height()), false);
}

void TGIFSubImage::Progress(TProgressStage stage, int percent, bool redrawNow) {
  Owner().Progress(*this, stage, percent, redrawNow, ConvertingText);
}

void TGIFSubImage::ResetFrame() {
  extensions_.Clear();
  colorMap_.RemoveAll();
  ReleasePixels();
  SetFrameBounds(Left(), Top(), Width(), 0);
  SetFrameBounds(Left(), Top(), 0, 0);
  transparent_ = false;
  cachedRaster_.reset();
}

void TGIFSubImage::SetFrameBounds(int left, int top, int width, int height) {
  if (!InGIFRange(left) || !InGIFRange(top) || !InGIFRange(width) || !InGIFRange(height) || !InGIFRange(left + width) ||
      !InGIFRange(top + height)) {
    throw GIFException(InvalidDimensionsText);
  }
  const bool sizeChanged = width != Width() || height != Height();
  descriptor_.ImageLeft = static_cast<std::uint16_t>(left);
  descriptor_.ImageTop = static_cast<std::uint16_t>(top);
  descriptor_.ImageWidth = static_cast<std::uint16_t>(width);
  descriptor_.ImageHeight = static_cast<std::uint16_t>(height);
  if (sizeChanged) {
    cachedRaster_.reset();
    AllocatePixels();
  }

  TGIFImage& image = Owner();
  bool warned = false;
  if (image.Width() < left + width) {
    if (image.Width() >= 1) {
      Warn(gsWarning, WidthTooSmallText);
      warned = true;
    }
    image.SetScreenWidth(left + width);
  }
  if (image.Height() < top + height) {
    if (image.Height() >= 1) {
      Warn(gsWarning, HeightTooSmallText);
      warned = true;
    }
    image.SetScreenHeight(top + height);
  }
  if (warned) Warn(gsWarning, ExceedsScreenText);
}

void TGIFSubImage::SetInterlaced(bool interlaced) {
  descriptor_.ImagePackedFields = static_cast<std::uint8_t>(
      interlaced ? descriptor_.ImagePackedFields | InterlaceFlag : descriptor_.ImagePackedFields & ~InterlaceFlag);
}

void TGIFSubImage::AllocatePixels() {
  ReleasePixels();
  pixels_ = TMemoryBlock(static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height()));
}

void TGIFSubImage::ReleasePixels() { pixels_.Release(); }

bool TGIFSubImage::IsBlank() const { return pixels_.Empty() || Width() == 0 || Height() == 0; }

int TGIFSubImage::RequiredVersion() const {
  return colorMap_.UsageSorted() || !extensions_.Empty() ? GIFVersion89a : GIFVersion87a;
}

void TGIFSubImage::ComputePackedByte() {
  unsigned packed = descriptor_.ImagePackedFields;
  if (colorMap_.EntryCount() > 0) {
    packed = LocalTableFlag | (static_cast<unsigned>(colorMap_.TableBits() - 1) & LocalTableSizeMask);
    if (colorMap_.UsageSorted()) packed |= LocalSortFlag;
  } else {
    packed &= ~static_cast<unsigned>(LocalTableFlag | LocalSortFlag | LocalTableSizeMask);
  }
  descriptor_.ImagePackedFields = static_cast<std::uint8_t>(packed);
}

void TGIFSubImage::SaveToStream(OutputStream& stream) {
  extensions_.SaveToStream(stream);
  if (IsBlank()) return;
  ComputePackedByte();
  std::array<std::uint8_t, DescriptorSize> bytes{};
  bytes[0] = descriptor_.ImageSeparator;
  StoreLittleEndian(&bytes[1], descriptor_.ImageLeft);
  StoreLittleEndian(&bytes[3], descriptor_.ImageTop);
  StoreLittleEndian(&bytes[5], descriptor_.ImageWidth);
  StoreLittleEndian(&bytes[7], descriptor_.ImageHeight);
  bytes[9] = descriptor_.ImagePackedFields;
  stream.WriteBuffer(bytes.data(), bytes.size());
  colorMap_.WriteTable(stream);

  // A frame without its own table is coloured by the largest table of the image.
  const bool ownTable = colorMap_.EntryCount() > 0;
  const int bits = ownTable ? colorMap_.TableBits() : Owner().LargestTableBits();
  const int indexCount = ownTable ? colorMap_.EntryCount() : 1 << bits;
  const bool interlaced = (descriptor_.ImagePackedFields & InterlaceFlag) != 0;
  const std::unique_ptr<TGIFEncoder> encoder = CreateEncoder(Owner().EncoderKind);
  encoder->EncodeFrame(stream, static_cast<std::uint8_t>(bits), Width(), Height(), interlaced, Pixels(), indexCount);
}

void TGIFSubImage::CountIndexUsage(TGIFColorMap::UsageCounts& counts) const {
  for (const std::uint8_t index : std::span(pixels_.Data(), pixels_.Size())) ++counts[index];
  if (const auto* control = ControlExtension(); control != nullptr && control->Transparent()) {
    ++counts[control->TransparentColorIndex];
  }
}

void TGIFSubImage::RemapIndices(const TGIFColorMap::IndexMap& map) {
  for (std::uint8_t& index : std::span(pixels_.Data(), pixels_.Size())) index = map[index];
  if (auto* control = ControlExtension(); control != nullptr && control->Transparent()) {
    control->TransparentColorIndex = map[control->TransparentColorIndex];
  }
}

}  // namespace tarvin

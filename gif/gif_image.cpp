/*
 * Implements TGIFImage, which keeps its state in header_ and frames_. Every assignment first calls
 * ResetImage and then builds or copies frames, so a failed assignment leaves an image with no
 * frames. Frames enter only through AppendOwnFrame, which makes sure each frame belongs to this
 * image. The screen setters check a new size against every frame before storing it. SaveToStream
 * writes the header, then the frames, then the trailer, and sends progress reports along the way.
 */
#include "gif/gif_image.h"

#include <algorithm>
#include <utility>

#include "gif/gif_errors.h"

namespace tarvin {
namespace {

inline constexpr const char* SavingText = "Saving...";
inline constexpr int FullPercent = 100;

void CheckScreenValue(int value) {
  // Any value from 0 to LargestGIFDimension passes here; the frame checks come afterwards.
  if (value < 0 || value > LargestGIFDimension) throw GIFException(InvalidDimensionsText);
}

}  // namespace

void TGIFImageList::SaveToStream(OutputStream& stream) {
  const int count = Count();
  for (int i = 0; i < count; ++i) {
    (*this)[i].SaveToStream(stream);
    // With three frames the reports are PercentOf(1,3)=33, PercentOf(2,3)=67 and
    // PercentOf(3,3)=100.
    Owner().Progress(*this, psRunning, PercentOf(i + 1, count), false, SavingText);
  }
}

// ResetImage runs here so the packed byte is computed from the empty global table.
TGIFImage::TGIFImage() : header_(*this), frames_(*this) { ResetImage(); }

TGIFImage::~TGIFImage() = default;

void TGIFImage::AssignSource(std::nullptr_t) { ResetImage(); }

void TGIFImage::AssignSource(const TGIFImage& source) {
  // Without this check, ResetImage would clear the source's own frames before they could be
  // copied.
  if (&source == this) return;
  ResetImage();
  header_.CopyFrom(source.header_);
  ReductionMethod = source.ReductionMethod;
  ReductionDepth = source.ReductionDepth;
  DitherMethod = source.DitherMethod;
  EncoderKind = source.EncoderKind;
  for (const auto& sourceFrame : source.frames_) {
    // Each copy is created with this image as its owner, so its warnings come here.
    auto frame = std::make_unique<TGIFSubImage>(*this);
    frame->AssignSource(*sourceFrame);
    frames_.Add(std::move(frame));
  }
}

void TGIFImage::AssignSource(TBitmap& source) { AssignAsFrame(source); }

void TGIFImage::AssignSource(TBitmap&& source) { AssignAsFrame(std::move(source)); }

void TGIFImage::AssignSource(const TGIFSubImage& source) { AssignAsFrame(source); }

void TGIFImage::AssignIndices(int width, int height, std::span<const TRGBQuad> table,
                              const std::function<void(std::span<std::uint8_t>)>& fill) {
  ResetImage();
  auto frame = std::make_unique<TGIFSubImage>(*this);
  frame->AssignIndices(width, height, table, fill);
  AppendOwnFrame(std::move(frame));
}

// A frame that fails to take the source is destroyed with its error; the image stays reset.
void TGIFImage::AssignAsFrame(auto&& source) {
  ResetImage();
  auto frame = std::make_unique<TGIFSubImage>(*this);
  frame->AssignSource(std::forward<decltype(source)>(source));
  AppendOwnFrame(std::move(frame));
}

int TGIFImage::AppendFrame(std::unique_ptr<TGIFItem> item) {
  auto* frame = dynamic_cast<TGIFSubImage*>(item.get());
  if (frame == nullptr) throw GIFException(NotSupportedText);
  (void)item.release();
  return AppendOwnFrame(std::unique_ptr<TGIFSubImage>(frame));
}

int TGIFImage::AppendFrame(TBitmap& raster) {
  auto frame = std::make_unique<TGIFSubImage>(*this);
  frame->AssignSource(raster);
  return AppendOwnFrame(std::move(frame));
}

// A frame made for another image would pass its warnings and screen checks there, so such a
// frame joins this image as a copy of its own.
int TGIFImage::AppendOwnFrame(std::unique_ptr<TGIFSubImage> frame) {
  if (&frame->Owner() != this) {
    auto copy = std::make_unique<TGIFSubImage>(*this);
    copy->AssignSource(*frame);
    frame = std::move(copy);
  }
  // The answer is the new frame's index, which is the count minus one.
  return frames_.Add(std::move(frame));
}

void TGIFImage::ResetImage() {
  frames_.Clear();
  header_.GlobalMap().RemoveAll();
  header_.ScreenDescriptor.LogicalWidth = 0;
  header_.ScreenDescriptor.LogicalHeight = 0;
  // The packed byte is recomputed so it matches the table that was just emptied.
  header_.ComputePackedByte();
}

void TGIFImage::SetScreenWidth(int value) {
  CheckScreenValue(value);
  for (const auto& frame : frames_) {
    // A frame with Left 10 and Width 50 needs a width of at least 60. The check runs before the
    // store, so a throw leaves the width unchanged.
    if (frame->Left() + frame->Width() > value) throw GIFException(WidthTooSmallText);
  }
  header_.ScreenDescriptor.LogicalWidth = static_cast<std::uint16_t>(value);
}

void TGIFImage::SetScreenHeight(int value) {
  CheckScreenValue(value);
  for (const auto& frame : frames_) {
    if (frame->Top() + frame->Height() > value) throw GIFException(HeightTooSmallText);
  }
  header_.ScreenDescriptor.LogicalHeight = static_cast<std::uint16_t>(value);
}

int TGIFImage::FileVersion() const {
  int version = GIFVersionNone;
  for (const auto& frame : frames_) {
    version = std::max(version, frame->RequiredVersion());
    // 89a is the highest version, so later frames cannot raise it.
    if (version == GIFVersion89a) break;
  }
  return version;
}

int TGIFImage::LargestTableBits() const {
  int bits = header_.GlobalMap().TableBits();
  for (const auto& frame : frames_) bits = std::max(bits, frame->ColorMap().TableBits());
  return bits;
}

void TGIFImage::SaveToStream(OutputStream& stream) {
  Progress(*this, psStarting, 0, false, SavingText);
  try {
    header_.SaveToStream(stream);
    frames_.SaveToStream(stream);
    TGIFTrailer trailer(*this);
    trailer.SaveToStream(stream);
  } catch (...) {
    // A failed write still sends an ending report, with 0 percent, before the error is rethrown.
    Progress(*this, psEnding, 0, true, SavingText);
    throw;
  }
  Progress(*this, psEnding, FullPercent, true, SavingText);
}

void TGIFImage::Warn(TGIFSeverity severity, const std::string& message) const {
  if (OnWarning) OnWarning(severity, message);
}

void TGIFImage::Progress(const TGIFObject& sender, TProgressStage stage, int percentDone, bool redrawNow,
                         const std::string& message) const {
  // The rectangle passed is always empty.
  if (OnProgress) OnProgress(sender, stage, percentDone, redrawNow, TRect{}, message);
}

}  // namespace tarvin

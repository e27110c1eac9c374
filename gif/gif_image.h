// TGIFImage: a GIF image in memory, its header with the logical screen and global colour
// table, its frames, the settings of its colour reduction and encoder, and the writer of the
// whole file. Assigning a raster makes a one-frame image of it; SaveToStream writes the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "gif/bitmap.h"
#include "gif/color_reduction.h"
#include "gif/gif_encoder.h"
#include "gif/gif_header.h"
#include "gif/gif_items.h"
#include "gif/streams.h"
#include "gif/sub_image.h"

namespace tarvin {

// The frames of an image, in display order.
class TGIFImageList final : public TGIFList<TGIFSubImage> {
 public:
  using TGIFList<TGIFSubImage>::TGIFList;
  // Every frame, each followed by a progress report.
  void SaveToStream(OutputStream& stream) override;
};

class TGIFImage final : public TGIFObject {
 public:
  TGIFImage();
  ~TGIFImage() override;

  // Settings copied from the module defaults when the image is made.
  TColorReduction ReductionMethod = DefaultReductionMethod;
  int ReductionDepth = DefaultReductionDepth;
  TDitherMode DitherMethod = DefaultDitherMethod;
  TGIFEncoderKind EncoderKind = DefaultEncoderKind;

  // Both stay empty unless set; then warnings and progress go nowhere.
  TGIFWarningEvent OnWarning;
  TProgressEvent OnProgress;

  TGIFHeader& Header() { return header_; }
  const TGIFHeader& Header() const { return header_; }
  TGIFImageList& Frames() { return frames_; }
  const TGIFImageList& Frames() const { return frames_; }

  // The image's assignments. Nothing empties the image and the image itself changes nothing;
  // another image is copied with its settings. A raster or a frame becomes the one frame of
  // the reset image; when that fails the image stays reset, without frames.
  void AssignSource(std::nullptr_t);
  void AssignSource(const TGIFImage& source);
  void AssignSource(TBitmap& source);
  // The same with a raster the caller gives up: it is released as soon as the frame no longer
  // needs it, so a large picture is not held twice.
  void AssignSource(TBitmap&& source);
  void AssignSource(const TGIFSubImage& source);
  // A one-frame image of indices the caller computes, as TGIFSubImage::AssignIndices takes them.
  void AssignIndices(int width, int height, std::span<const TRGBQuad> table,
                     const std::function<void(std::span<std::uint8_t>)>& fill);

  // Appends a frame and answers its index; an item that is no frame throws "Object type not
  // supported for operation". A raster is converted into a new frame first.
  int AppendFrame(std::unique_ptr<TGIFItem> item);
  int AppendFrame(TBitmap& raster);

  void ResetImage();
  bool Empty() const { return frames_.Empty(); }

  // The logical screen; making it smaller than a frame needs throws.
  int Width() const { return header_.ScreenDescriptor.LogicalWidth; }
  int Height() const { return header_.ScreenDescriptor.LogicalHeight; }
  void SetScreenWidth(int value);
  void SetScreenHeight(int value);

  // The highest version the frames need (0 without frames).
  int FileVersion() const;
  // The largest TableBits of the global and every local colour table.
  int LargestTableBits() const;
  // The whole file, reported as "Saving..." from start to end (also when writing fails).
  void SaveToStream(OutputStream& stream);

  void Warn(TGIFSeverity severity, const std::string& message) const;
  void Progress(const TGIFObject& sender, TProgressStage stage, int percentDone, bool redrawNow,
                const std::string& message) const;

 private:
  int AppendOwnFrame(std::unique_ptr<TGIFSubImage> frame);
  void AssignAsFrame(auto&& source);

  TGIFHeader header_;
  TGIFImageList frames_;
};

}  // namespace tarvin

// The common ground of the parts of a GIF image: TGIFItem (header, frame, trailer, extension
// blocks), the owning lists TGIFList, the warning and progress reports an image passes to its
// events, and the GIF version numbers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gif/gif_errors.h"
#include "gif/streams.h"

namespace tarvin {

class TGIFImage;

// GIF versions as the items ask for them: none, "87a", "89a".
inline constexpr int GIFVersionNone = 0;
inline constexpr int GIFVersion87a = 1;
inline constexpr int GIFVersion89a = 2;

enum TGIFSeverity : std::uint8_t { gsInfo, gsWarning, gsError };
enum TProgressStage : std::uint8_t { psStarting, psRunning, psEnding };

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  friend bool operator==(const TRect&, const TRect&) = default;
};

// Whatever sends a progress report: the image, its frame list or a frame.
class TGIFObject {
 public:
  TGIFObject() = default;
  TGIFObject(const TGIFObject&) = delete;
  TGIFObject& operator=(const TGIFObject&) = delete;
  virtual ~TGIFObject() = default;
};

using TGIFWarningEvent = std::function<void(TGIFSeverity severity, const std::string& message)>;
using TProgressEvent = std::function<void(const TGIFObject& sender, TProgressStage stage, int percentDone,
                                          bool redrawNow, const TRect& rect, const std::string& message)>;

// part * 100 / whole, rounded to the nearest whole percent (halves up).
int PercentOf(long long part, long long whole);

class TGIFItem : public TGIFObject {
 public:
  explicit TGIFItem(TGIFImage& owner) : owner_(&owner) {}

  TGIFImage& Owner() const { return *owner_; }
  // 1 for "87a", 2 for "89a".
  virtual int RequiredVersion() const { return GIFVersion87a; }
  // Passes a warning on to the owning image's warning event.
  virtual void Warn(TGIFSeverity severity, const std::string& message) const;
  virtual void SaveToStream(OutputStream& stream) = 0;

 private:
  TGIFImage* owner_;
};

// The one-byte trailer that ends a GIF file.
inline constexpr std::uint8_t GIFTrailerByte = 0x3B;

class TGIFTrailer final : public TGIFItem {
 public:
  using TGIFItem::TGIFItem;
  void SaveToStream(OutputStream& stream) override { stream.WriteByte(GIFTrailerByte); }
};

// An ordered list that owns its items; removing an item destroys it.
template <class Item>
class TGIFList : public TGIFObject {
 public:
  explicit TGIFList(TGIFImage& owner) : owner_(owner) {}

  TGIFImage& Owner() const { return owner_; }
  int Count() const { return static_cast<int>(items_.size()); }
  bool Empty() const { return items_.empty(); }
  Item& operator[](int index) const { return *items_.at(static_cast<std::size_t>(index)); }

  // A missing item is no item: "Object type not supported for operation".
  int Add(std::unique_ptr<Item> item) {
    if (!item) throw GIFException(NotSupportedText);
    items_.push_back(std::move(item));
    return Count() - 1;
  }
  void Clear() { items_.clear(); }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  // Each item in list order.
  virtual void SaveToStream(OutputStream& stream) {
    for (const auto& item : items_) item->SaveToStream(stream);
  }

 private:
  TGIFImage& owner_;
  std::vector<std::unique_ptr<Item>> items_;
};

}  // namespace tarvin

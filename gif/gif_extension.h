// Extension blocks, written in front of the frame they belong to: the base TGIFExtension
// (introducer and label), the graphic control extension, and the frame's list of them.
#pragma once

#include <cstdint>
#include <memory>

#include "gif/gif_items.h"

namespace tarvin {

class TGIFSubImage;

inline constexpr std::uint8_t ExtensionIntroducer = 0x21;
inline constexpr std::uint8_t GraphicControlLabel = 0xF9;
// The zero-length block that closes an extension's data.
inline constexpr std::uint8_t ExtensionTerminator = 0x00;

class TGIFExtension : public TGIFItem {
 public:
  explicit TGIFExtension(TGIFSubImage& frame);

  TGIFSubImage& Frame() const { return *frame_; }
  // Every kind of extension block needs "89a".
  int RequiredVersion() const override { return GIFVersion89a; }
  virtual std::uint8_t ExtensionLabel() const = 0;
  // The introducer and the label, then the body of the kind.
  void SaveToStream(OutputStream& stream) final;
  // A copy of the block belonging to frame.
  virtual std::unique_ptr<TGIFExtension> CloneFor(TGIFSubImage& frame) const = 0;

 protected:
  virtual void SaveBody(OutputStream& stream) = 0;

 private:
  TGIFSubImage* frame_;
};

// Disposal, user input and transparency flags, the delay in hundredths of a second and the
// transparent colour index of a frame.
class TGIFGraphicControlExtension final : public TGIFExtension {
 public:
  using TGIFExtension::TGIFExtension;

  static constexpr std::uint8_t BlockSize = 4;
  static constexpr std::uint8_t TransparentFlag = 0x01;

  std::uint8_t PackedFields = 0;
  std::uint16_t Delay = 0;
  std::uint8_t TransparentColorIndex = 0;

  bool Transparent() const { return (PackedFields & TransparentFlag) != 0; }
  std::uint8_t ExtensionLabel() const override { return GraphicControlLabel; }
  std::unique_ptr<TGIFExtension> CloneFor(TGIFSubImage& frame) const override;

 protected:
  // 04, packed byte, delay (2 bytes), transparent index, block terminator 00.
  void SaveBody(OutputStream& stream) override;
};

class TGIFExtensionList final : public TGIFList<TGIFExtension> {
 public:
  using TGIFList<TGIFExtension>::TGIFList;
};

}  // namespace tarvin

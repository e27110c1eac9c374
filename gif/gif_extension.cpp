/*
 * Writes an extension block as the introducer, the label and then the body its kind supplies, and
 * copies a graphic control extension onto another frame. The copy takes the packed flags, delay
 * and transparent index, and its owner comes from the new frame.
 */
#include "gif/gif_extension.h"

#include "gif/sub_image.h"

namespace tarvin {

TGIFExtension::TGIFExtension(TGIFSubImage& frame) : TGIFItem(frame.Owner()), frame_(&frame) {}

void TGIFExtension::SaveToStream(OutputStream& stream) {
  const std::uint8_t head[] = {ExtensionIntroducer, ExtensionLabel()};
  stream.WriteBuffer(head, sizeof head);
  SaveBody(stream);
}

std::unique_ptr<TGIFExtension> TGIFGraphicControlExtension::CloneFor(TGIFSubImage& frame) const {
  auto copy = std::make_unique<TGIFGraphicControlExtension>(frame);
  copy->PackedFields = PackedFields;
  copy->Delay = Delay;
  copy->TransparentColorIndex = TransparentColorIndex;
  return copy;
}

void TGIFGraphicControlExtension::SaveBody(OutputStream& stream) {
  stream.WriteByte(BlockSize);
  stream.WriteByte(PackedFields);
  stream.WriteWord(Delay);
  stream.WriteByte(TransparentColorIndex);
  stream.WriteByte(ExtensionTerminator);
}

}  // namespace tarvin

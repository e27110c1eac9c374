/*
 * Decodes a WebP file from memory with libwebp. WebPGetFeatures reads the header first, so the
 * size is checked before any pixels are allocated. A still picture is then decoded straight into
 * the picture's bytes, while an animation goes through the animation decoder and keeps only its
 * first frame. Refuse turns libwebp's status codes into messages.
 */
#include "picture/files/webp_file.h"

#include <webp/decode.h>
#include <webp/demux.h>

#include <cstring>
#include <memory>

#include "picture/files/picture_file_error.h"

namespace tarvin {
namespace {

struct AnimationCloser {
  void operator()(WebPAnimDecoder* decoder) const { WebPAnimDecoderDelete(decoder); }
};

[[noreturn]] void Refuse(VP8StatusCode status, const std::string& name) {
  // Only running out of memory and an unsupported feature get their own message; every other
  // status reads as damage.
  if (status == VP8_STATUS_OUT_OF_MEMORY) throw PictureFileError(name, "для этого файла WebP не хватило памяти.");
  if (status == VP8_STATUS_UNSUPPORTED_FEATURE) {
    throw PictureFileError(name, "в файле WebP то, чего библиотека WebP не читает.");
  }
  ThrowDamaged(name, "WebP");
}

BackgroundPicture ReadFirstFrame(std::span<const std::uint8_t> bytes, const WebPBitstreamFeatures& features,
                                 const std::string& name) {
  WebPAnimDecoderOptions options;
  // A failed options init is passed on as an invalid parameter, which Refuse reports as a damaged
  // file.
  if (!WebPAnimDecoderOptionsInit(&options)) Refuse(VP8_STATUS_INVALID_PARAM, name);
  options.color_mode = MODE_RGBA;
  options.use_threads = 0;
  const WebPData data{bytes.data(), bytes.size()};
  const std::unique_ptr<WebPAnimDecoder, AnimationCloser> decoder(WebPAnimDecoderNew(&data, &options));
  if (!decoder) ThrowDamaged(name, "WebP");
  WebPAnimInfo info;
  if (!WebPAnimDecoderGetInfo(decoder.get(), &info)) ThrowDamaged(name, "WebP");
  // The canvas must have the size that was checked above, because the copy below is sized by the
  // picture and made from the decoder's frame.
  if (info.canvas_width != static_cast<std::uint32_t>(features.width) ||
      info.canvas_height != static_cast<std::uint32_t>(features.height)) {
    ThrowDamaged(name, "WebP");
  }
  BackgroundPicture picture = NewPicture(name, info.canvas_width, info.canvas_height, NewPixels::Unset);
  std::uint8_t* frame = nullptr;
  int timestamp = 0;
  // The first frame, composed onto the canvas as canvas_width × canvas_height RGBA pixels in
  // MODE_RGBA, which is the length the copy takes.
  if (!WebPAnimDecoderGetNext(decoder.get(), &frame, &timestamp) || frame == nullptr) ThrowDamaged(name, "WebP");
  std::memcpy(picture.Rgba.data(), frame, picture.Rgba.size());
  return picture;
}

}  // namespace

BackgroundPicture ReadWebpFile(std::span<const std::uint8_t> bytes, const std::string& name) {
  WebPBitstreamFeatures features;
  const VP8StatusCode status = WebPGetFeatures(bytes.data(), bytes.size(), &features);
  if (status != VP8_STATUS_OK) Refuse(status, name);
  CheckPictureSize(name, features.width, features.height);
  // An animation is read as its first frame only.
  if (features.has_animation) return ReadFirstFrame(bytes, features, name);
  BackgroundPicture picture = NewPicture(name, features.width, features.height, NewPixels::Unset);
  // Rows are packed, 4 bytes a pixel, as the picture's bytes hold them.
  const int stride = features.width * 4;
  // Null when decoding fails or the buffer is too small for the picture.
  if (WebPDecodeRGBAInto(bytes.data(), bytes.size(), picture.Rgba.data(), picture.Rgba.size(), stride) == nullptr) {
    ThrowDamaged(name, "WebP");
  }
  return picture;
}

}  // namespace tarvin

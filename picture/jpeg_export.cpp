#include "picture/jpeg_export.h"

// jpeglib.h needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include <csetjmp>
#include <cstdlib>
#include <string>

#include "platform/errors.h"

namespace tarvin {
namespace {

inline constexpr int Components = 3;

// What libjpeg's callbacks report back. Plain data only: an error leaves by longjmp, which must
// skip no destructor.
struct ErrorState {
  jpeg_error_mgr Manager;  // first, so that the library's pointer to it is a pointer to this
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void LeaveOnError(j_common_ptr info) {
  auto* state = reinterpret_cast<ErrorState*>(info->err);
  info->err->format_message(info, state->Message);
  std::longjmp(state->Jump, 1);
}

struct Encoder {
  jpeg_compress_struct Info{};
  ErrorState Errors{};
  unsigned char* Output = nullptr;
  unsigned long OutputSize = 0;
  bool Created = false;

  Encoder() = default;
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;
  ~Encoder() {
    if (Created) jpeg_destroy_compress(&Info);
    std::free(Output);
  }
};

// The frame where libjpeg may longjmp; it holds no object with a destructor.
bool Compress(Encoder& encoder, const std::uint8_t* rgb, int width, int height) {
  jpeg_compress_struct& info = encoder.Info;
  info.err = jpeg_std_error(&encoder.Errors.Manager);
  encoder.Errors.Manager.error_exit = LeaveOnError;
  if (setjmp(encoder.Errors.Jump)) return false;
  jpeg_create_compress(&info);
  encoder.Created = true;
  jpeg_mem_dest(&info, &encoder.Output, &encoder.OutputSize);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = Components;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);  // baseline, JFIF with no density given, no other marker
  jpeg_set_quality(&info, JpegQuality, TRUE);
  for (int component = 0; component < Components; ++component) {
    info.comp_info[component].h_samp_factor = 1;
    info.comp_info[component].v_samp_factor = 1;
  }
  info.dct_method = JDCT_ISLOW;
  info.optimize_coding = TRUE;
  jpeg_start_compress(&info, TRUE);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * Components;
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<std::uint8_t*>(rgb + rowBytes * info.next_scanline);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  return true;
}

std::vector<std::uint8_t> EncodeRgb(const std::vector<Rgb>& pixels, int width, int height) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(pixels.size() * Components);
  for (const Rgb color : pixels) rgb.insert(rgb.end(), {color.Red, color.Green, color.Blue});
  Encoder encoder;
  if (!Compress(encoder, rgb.data(), width, height))
    throw EInvalidGraphic(std::string("JPEG: ") + encoder.Errors.Message);
  return std::vector<std::uint8_t>(encoder.Output, encoder.Output + encoder.OutputSize);
}

}  // namespace

std::vector<std::uint8_t> EncodeCalendarJpeg(const CalendarPicture& picture,
                                             const std::optional<GifReductionOptions>& reduction) {
  return EncodeRgb(ColorsToWrite(picture, reduction), picture.Width(), picture.Height());
}

}  // namespace tarvin

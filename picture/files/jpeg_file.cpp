#include "picture/files/jpeg_file.h"

// jpeglib.h needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <csetjmp>

#include "picture/files/exif_orientation.h"
#include "picture/files/picture_file_error.h"

namespace tarvin {
namespace {

// Enough for the coefficients of a progressive picture of BackgroundPicture::MaxPixels (three
// components of 2 bytes a sample) and the library's buffers beside them; there is no backing
// store, so a file that needs more is refused.
inline constexpr long MaxDecoderMemory = 512L << 20;
// A progressive file may hold any number of scans, each of which costs a pass over the whole
// picture; real files have about ten.
inline constexpr int MaxScans = 500;
inline constexpr unsigned MaxMarkerLength = 0xFFFF;

// What libjpeg's callbacks report back. Plain data only: an error leaves by longjmp, which must
// skip no destructor.
struct ErrorState {
  jpeg_error_mgr Manager;  // first, so that the library's pointer to it is a pointer to this
  std::jmp_buf Jump;
  int Code = 0;
  bool TooManyScans = false;
};

[[noreturn]] void LeaveOnError(j_common_ptr info) {
  auto* state = reinterpret_cast<ErrorState*>(info->err);
  state->Code = info->err->msg_code;
  std::longjmp(state->Jump, 1);
}

// A warning (level -1) of damaged or missing data is an error; those that say nothing of the
// pixels, and the trace messages (levels 0 and up), are dropped.
void WarningIsError(j_common_ptr info, int level) {
  if (level >= 0) return;
  const int code = info->err->msg_code;
  if (code == JWRN_JFIF_MAJOR || code == JWRN_ADOBE_XFORM) return;
  LeaveOnError(info);
}

void LimitScans(j_common_ptr info) {
  if (!info->is_decompressor) return;
  if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > MaxScans) {
    reinterpret_cast<ErrorState*>(info->err)->TooManyScans = true;
    LeaveOnError(info);
  }
}

struct Decoder {
  jpeg_decompress_struct Info{};
  ErrorState Errors{};
  jpeg_progress_mgr Progress{};
  bool Created = false;

  Decoder() = default;
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;
  ~Decoder() {
    if (Created) jpeg_destroy_decompress(&Info);
  }
};

// The frames where libjpeg may longjmp; they hold no object with a destructor.
bool ReadHeader(Decoder& decoder, std::span<const std::uint8_t> bytes) {
  decoder.Info.err = jpeg_std_error(&decoder.Errors.Manager);
  decoder.Errors.Manager.error_exit = LeaveOnError;
  decoder.Errors.Manager.emit_message = WarningIsError;
  if (setjmp(decoder.Errors.Jump)) return false;
  jpeg_create_decompress(&decoder.Info);
  decoder.Created = true;
  decoder.Info.mem->max_memory_to_use = MaxDecoderMemory;
  decoder.Progress.progress_monitor = LimitScans;
  decoder.Info.progress = &decoder.Progress;
  jpeg_mem_src(&decoder.Info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_save_markers(&decoder.Info, JPEG_APP0 + 1, MaxMarkerLength);
  jpeg_read_header(&decoder.Info, TRUE);
  return true;
}

// Into `rgba`, 4 bytes a pixel, whether RGBA or CMYK.
bool ReadPixels(Decoder& decoder, std::uint8_t* rgba, bool cmyk) {
  if (setjmp(decoder.Errors.Jump)) return false;
  jpeg_decompress_struct& info = decoder.Info;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
  info.dct_method = JDCT_ISLOW;
  jpeg_start_decompress(&info);
  const std::size_t rowBytes = static_cast<std::size_t>(info.output_width) * 4;
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = rgba + rowBytes * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  return true;
}

std::uint8_t Ink(unsigned stored, unsigned black, bool inverted) {
  // Adobe's files store the inks inverted: 255 is no ink.
  const unsigned a = inverted ? stored : 255 - stored;
  const unsigned b = inverted ? black : 255 - black;
  return static_cast<std::uint8_t>((a * b + 127) / 255);
}

void CmykToRgba(PictureBytes& pixels, bool inverted) {
  for (std::size_t at = 0; at + 4 <= pixels.size(); at += 4) {
    const unsigned black = pixels[at + 3];
    for (std::size_t channel = 0; channel < 3; ++channel)
      pixels[at + channel] = Ink(pixels[at + channel], black, inverted);
    pixels[at + 3] = 255;
  }
}

[[noreturn]] void Refuse(const Decoder& decoder, const std::string& name) {
  const int code = decoder.Errors.Code;
  if (code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE) {
    throw PictureFileError(name, "для такого файла JPEG не хватает памяти, которую программа ему отводит.");
  }
  if (decoder.Errors.TooManyScans) {
    throw PictureFileError(
        name, "в файле JPEG больше " + std::to_string(MaxScans) + " проходов; такой файл программа не читает.");
  }
  ThrowDamaged(name, "JPEG");
}

int OrientationOf(const jpeg_decompress_struct& info) {
  for (jpeg_saved_marker_ptr marker = info.marker_list; marker != nullptr; marker = marker->next) {
    if (marker->marker != JPEG_APP0 + 1) continue;
    const int orientation = ExifOrientation({marker->data, marker->data_length});
    if (orientation != 1) return orientation;
  }
  return 1;
}

}  // namespace

BackgroundPicture ReadJpegFile(std::span<const std::uint8_t> bytes, const std::string& name) {
  Decoder decoder;
  if (!ReadHeader(decoder, bytes)) Refuse(decoder, name);
  // The saved markers live in the library's pool of the image, which finishing frees.
  const int orientation = OrientationOf(decoder.Info);
  const J_COLOR_SPACE space = decoder.Info.jpeg_color_space;
  const bool cmyk = space == JCS_CMYK || space == JCS_YCCK;
  BackgroundPicture picture = NewPicture(name, decoder.Info.image_width, decoder.Info.image_height, NewPixels::Unset);
  if (!ReadPixels(decoder, picture.Rgba.data(), cmyk)) Refuse(decoder, name);
  if (cmyk) CmykToRgba(picture.Rgba, decoder.Info.saw_Adobe_marker != 0);
  return Oriented(std::move(picture), orientation);
}

}  // namespace tarvin

#include "picture/files/png_file.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <vector>

#include "picture/files/picture_file_error.h"

namespace tarvin {
namespace {

// The signature and the IHDR chunk's length and type come before its width and height.
inline constexpr std::size_t WidthAt = 16;
inline constexpr std::size_t HeightAt = 20;
// Text and other ancillary chunks: how many are kept and how large one may be, so that a file of
// a million small chunks or one huge one costs no memory.
inline constexpr png_uint_32 MaxCachedChunks = 128;
inline constexpr png_alloc_size_t MaxChunkBytes = 8u << 20;

struct ReadState {
  std::span<const std::uint8_t> Bytes;
  std::size_t At = 0;
};

void ReadBytes(png_structp png, png_bytep data, png_size_t size) {
  auto* state = static_cast<ReadState*>(png_get_io_ptr(png));
  if (size > state->Bytes.size() - state->At) png_error(png, "cut short");
  std::copy_n(state->Bytes.begin() + static_cast<std::ptrdiff_t>(state->At), size, data);
  state->At += size;
}

[[noreturn]] void LeaveOnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

std::uint32_t BigEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
         bytes[at + 3];
}

// The frame where libpng may longjmp; it holds no object with a destructor. The size was
// checked before `rows` were made; libpng checks it once more against the user limits.
bool ReadInfo(png_structp png, png_infop info, png_uint_32* width, png_uint_32* height) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_user_limits(png, BackgroundPicture::MaxSide, BackgroundPicture::MaxSide);
  png_set_chunk_cache_max(png, MaxCachedChunks);
  png_set_chunk_malloc_max(png, MaxChunkBytes);
  png_read_info(png, info);
  *width = png_get_image_width(png, info);
  *height = png_get_image_height(png, info);
  const int colorType = png_get_color_type(png, info);
  png_set_expand(png);  // palette to RGB, grey of 1, 2 or 4 bits to 8, tRNS to alpha
  png_set_scale_16(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);  // no effect where alpha is there already
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  return png_get_rowbytes(png, info) == static_cast<png_size_t>(*width) * 4;
}

bool ReadRows(png_structp png, png_infop info, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  png_read_end(png, info);
  return true;
}

}  // namespace

BackgroundPicture ReadPngFile(std::span<const std::uint8_t> bytes, const std::string& name) {
  if (bytes.size() < HeightAt + 4) ThrowDamaged(name, "PNG");
  // From the header, before libpng allocates anything of the picture's size.
  CheckPictureSize(name, BigEndian32(bytes, WidthAt), BigEndian32(bytes, HeightAt));

  ReadState state{bytes, 0};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, LeaveOnError, IgnoreWarning);
  if (png == nullptr) throw PictureFileError(name, "не хватило памяти.");
  png_infop info = png_create_info_struct(png);
  struct Release {
    png_structp& Png;
    png_infop& Info;
    ~Release() { png_destroy_read_struct(&Png, Info != nullptr ? &Info : nullptr, nullptr); }
  } release{png, info};
  if (info == nullptr) throw PictureFileError(name, "не хватило памяти.");
  png_set_read_fn(png, &state, ReadBytes);

  png_uint_32 width = 0;
  png_uint_32 height = 0;
  if (!ReadInfo(png, info, &width, &height)) ThrowDamaged(name, "PNG");
  BackgroundPicture picture = NewPicture(name, width, height, NewPixels::Unset);
  std::vector<png_bytep> rows(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = &picture.Rgba[picture.Index(0, static_cast<int>(y))];
  if (!ReadRows(png, info, rows.data())) ThrowDamaged(name, "PNG");
  return picture;
}

}  // namespace tarvin

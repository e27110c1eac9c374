/*
 * Builds picture files in memory for the tests and returns each one as a fresh Bytes. JPEG, PNG
 * and GIF go through their libraries' encoders, whose output callbacks append to a byte vector.
 * WebP goes through libwebp. BMP, the EXIF block and the oversized PNG are laid out byte by byte
 * with Put16 and Put32. JpegWriter owns the compressor and its memory buffer, and callers adjust
 * Info between construction and Write. The GIF and WebP steps throw std::runtime_error through
 * Check when the library reports a failure.
 */
#include "picture_fixtures.h"

// clang-format off
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>
// clang-format on
#include <gif_lib.h>
#include <png.h>
#include <webp/encode.h>
#include <webp/mux.h>
#include <zlib.h>

#include <array>
#include <cstring>
#include <stdexcept>

namespace tarvin::testing {
namespace {

// Writes the four bytes high-first or low-first: 8 gives 00 00 00 08 big-endian and 08 00 00 00
// little-endian.
void Put32(Bytes& bytes, std::uint32_t value, bool bigEndian) {
  for (int i = 0; i < 4; ++i) {
    const int shift = bigEndian ? 24 - 8 * i : 8 * i;
    bytes.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}
// Only the low 16 bits are written, so 0x0112 becomes 01 12 big-endian and 12 01 little-endian.
void Put16(Bytes& bytes, std::uint32_t value, bool bigEndian) {
  bytes.push_back(static_cast<std::uint8_t>(bigEndian ? value >> 8 : value));
  bytes.push_back(static_cast<std::uint8_t>(bigEndian ? value : value >> 8));
}

// The constructor leaves a compressor writing 4:4:4 to a malloc'd memory buffer, which
// jpeg_mem_dest fills at finish and the destructor frees.
struct JpegWriter {
  jpeg_compress_struct Info{};
  jpeg_error_mgr Errors{};
  unsigned char* Output = nullptr;
  unsigned long Size = 0;

  JpegWriter(int width, int height, int components, J_COLOR_SPACE space) {
    Info.err = jpeg_std_error(&Errors);
    jpeg_create_compress(&Info);
    jpeg_mem_dest(&Info, &Output, &Size);
    Info.image_width = static_cast<JDIMENSION>(width);
    Info.image_height = static_cast<JDIMENSION>(height);
    Info.input_components = components;
    Info.in_color_space = space;
    jpeg_set_defaults(&Info);
    // jpeg_set_defaults reads in_color_space, so it must come after the space is set, and the
    // sampling factors must be forced after it or the defaults would replace them.
    for (int c = 0; c < components; ++c) Info.comp_info[c].h_samp_factor = Info.comp_info[c].v_samp_factor = 1;
  }
  ~JpegWriter() {
    jpeg_destroy_compress(&Info);
    std::free(Output);
  }
  // `samples` must hold image_height packed rows of image_width × input_components bytes. The APP1
  // marker has to go between jpeg_start_compress and the first scanline.
  Bytes Write(const Bytes& samples, const Bytes& app1) {
    jpeg_start_compress(&Info, TRUE);
    if (!app1.empty()) jpeg_write_marker(&Info, JPEG_APP0 + 1, app1.data(), static_cast<unsigned>(app1.size()));
    const std::size_t rowBytes = Info.image_width * static_cast<std::size_t>(Info.input_components);
    while (Info.next_scanline < Info.image_height) {
      JSAMPROW row = const_cast<std::uint8_t*>(samples.data() + rowBytes * Info.next_scanline);
      jpeg_write_scanlines(&Info, &row, 1);
    }
    jpeg_finish_compress(&Info);
    // Copied out because Output belongs to the writer and is freed with it.
    return Bytes(Output, Output + Size);
  }
};

// libpng's write callback: the io pointer is the Bytes that PngOf registers with png_set_write_fn.
void AppendPng(png_structp png, png_bytep data, png_size_t size) {
  auto* bytes = static_cast<Bytes*>(png_get_io_ptr(png));
  bytes->insert(bytes->end(), data, data + size);
}

// giflib's write callback: UserData is the Bytes given to EGifOpen, and returning `size` reports
// every byte as written.
int AppendGif(GifFileType* gif, const GifByteType* data, int size) {
  auto* bytes = static_cast<Bytes*>(gif->UserData);
  bytes->insert(bytes->end(), data, data + size);
  return size;
}

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(what);
}

// Writes a big-endian length, then the type and data, then a CRC-32 over the type and data only
// (from `start`, after the length). An empty IEND gives 00 00 00 00, "IEND" and its CRC.
void PngChunk(Bytes& bytes, const char* type, const Bytes& data) {
  Put32(bytes, static_cast<std::uint32_t>(data.size()), true);
  const std::size_t start = bytes.size();
  bytes.insert(bytes.end(), type, type + 4);
  bytes.insert(bytes.end(), data.begin(), data.end());
  Put32(bytes, static_cast<std::uint32_t>(crc32(0, bytes.data() + start, static_cast<uInt>(bytes.size() - start))),
        true);
}

}  // namespace

BackgroundPicture PictureOf(int width, int height, std::vector<std::uint8_t> rgba) {
  BackgroundPicture picture;
  picture.Width = width;
  picture.Height = height;
  picture.Rgba.assign(rgba.begin(), rgba.end());
  return picture;
}

// An 8-bit RGBA PNG row of width W is exactly 4W bytes with no padding, so the flat RGBA buffer
// already is the rows.
Bytes RgbaRows(const BackgroundPicture& picture) { return Bytes(picture.Rgba.begin(), picture.Rgba.end()); }

Bytes JpegOf(const BackgroundPicture& picture, int quality, const Bytes& app1, bool grey, bool progressive,
             bool subsampled) {
  JpegWriter writer(picture.Width, picture.Height, grey ? 1 : 3, grey ? JCS_GRAYSCALE : JCS_RGB);
  // Only the first component goes to 2×2 while the others stay 1×1, which gives 4:2:0 for RGB.
  if (subsampled) writer.Info.comp_info[0].h_samp_factor = writer.Info.comp_info[0].v_samp_factor = 2;
  // force_baseline TRUE keeps the quantisation tables within 8-bit values.
  jpeg_set_quality(&writer.Info, quality, TRUE);
  if (progressive) jpeg_simple_progression(&writer.Info);
  Bytes samples;
  // Each 4-byte pixel keeps its first three bytes, or only its red byte for grey: a 61×47 picture
  // gives 8601 RGB bytes.
  for (std::size_t at = 0; at < picture.Rgba.size(); at += 4) {
    samples.insert(samples.end(), picture.Rgba.begin() + static_cast<std::ptrdiff_t>(at),
                   picture.Rgba.begin() + static_cast<std::ptrdiff_t>(at + (grey ? 1 : 3)));
  }
  return writer.Write(samples, app1);
}

Bytes CmykJpegOf(int width, int height, const Bytes& cmyk) {
  JpegWriter writer(width, height, 4, JCS_CMYK);
  jpeg_set_quality(&writer.Info, 100, TRUE);
  return writer.Write(cmyk, {});
}

// The TIFF offsets count from the byte-order mark, after the 6-byte "Exif" prefix, so IFD0 sits at
// 8. Each entry is 12 bytes: tag, type, count and a 4-byte value field. The Make value "Cam" plus
// its NUL fits in that field inline. The whole block is 44 bytes.
Bytes ExifWithOrientation(int orientation, bool bigEndian) {
  Bytes bytes = {'E', 'x', 'i', 'f', 0, 0};
  bytes.insert(bytes.end(), bigEndian ? std::initializer_list<std::uint8_t>{'M', 'M', 0, 42}
                                      : std::initializer_list<std::uint8_t>{'I', 'I', 42, 0});
  Put32(bytes, 8, bigEndian);  // the first directory right behind the header
  Put16(bytes, 2, bigEndian);  // two entries: another tag first, so that the reader must look on
  Put16(bytes, 0x010F, bigEndian);
  Put16(bytes, 2, bigEndian);  // ASCII
  Put32(bytes, 4, bigEndian);
  bytes.insert(bytes.end(), {'C', 'a', 'm', 0});
  Put16(bytes, 0x0112, bigEndian);
  Put16(bytes, 3, bigEndian);  // SHORT
  Put32(bytes, 1, bigEndian);
  // A SHORT sits at the start of the 4-byte value field, so the two padding bytes follow it in
  // either byte order.
  Put16(bytes, static_cast<std::uint32_t>(orientation), bigEndian);
  Put16(bytes, 0, bigEndian);
  Put32(bytes, 0, bigEndian);  // no next directory
  return bytes;
}

Bytes PngOf(const PngFixture& fixture) {
  Bytes bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &bytes, AppendPng, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(fixture.Width), static_cast<png_uint_32>(fixture.Height),
               fixture.BitDepth, fixture.ColorType, fixture.Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  // Whole RGB triples only: any trailing one or two bytes are ignored.
  for (std::size_t at = 0; at + 2 < fixture.Palette.size(); at += 3) {
    palette.push_back({fixture.Palette[at], fixture.Palette[at + 1], fixture.Palette[at + 2]});
  }
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  if (!fixture.Transparency.empty()) {
    // For a palette image, tRNS is the alpha of each index. Otherwise the first two bytes are read
    // as a big-endian 16-bit grey key ({0x00, 0x80} gives 128), so Transparency then needs at
    // least two bytes.
    if (fixture.ColorType == PNG_COLOR_TYPE_PALETTE) {
      png_set_tRNS(png, info, fixture.Transparency.data(), static_cast<int>(fixture.Transparency.size()), nullptr);
    } else {
      png_color_16 color{};
      color.gray = static_cast<png_uint_16>(fixture.Transparency[0] << 8 | fixture.Transparency[1]);
      png_set_tRNS(png, info, nullptr, 0, &color);
    }
  }
  png_write_info(png, info);
  // The row size is taken from the written header, so Rows must hold Height rows of exactly that
  // many bytes each. png_write_image runs the Adam7 passes itself, so the rows stay in plain
  // top-to-bottom order.
  const std::size_t rowBytes = png_get_rowbytes(png, info);
  std::vector<png_bytep> rows;
  for (int y = 0; y < fixture.Height; ++y) {
    rows.push_back(const_cast<png_bytep>(fixture.Rows.data() + rowBytes * static_cast<std::size_t>(y)));
  }
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

Bytes GifOf(int screenWidth, int screenHeight, const std::vector<std::uint8_t>& paletteRgb,
            const std::vector<GifFrame>& frames) {
  Bytes bytes;
  int error = 0;
  GifFileType* gif = EGifOpen(&bytes, AppendGif, &error);
  Check(gif != nullptr, "EGifOpen");
  // Selects GIF89, which the graphics control extension needs.
  EGifSetGifVersion(gif, true);
  // GIF colour tables hold a power of two entries, at least 2. Twelve bytes (4 colours) stop at 4
  // because 12 is not below 12, while 15 bytes (5 colours) go on to 8. Unused entries stay black.
  int count = 2;
  while (static_cast<std::size_t>(count) * 3 < paletteRgb.size()) count *= 2;
  std::vector<GifColorType> colors(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i * 3 + 2 < paletteRgb.size(); ++i) {
    colors[i] = {paletteRgb[i * 3], paletteRgb[i * 3 + 1], paletteRgb[i * 3 + 2]};
  }
  ColorMapObject* map = GifMakeMapObject(count, colors.data());
  Check(EGifPutScreenDesc(gif, screenWidth, screenHeight, 8, 0, map) == GIF_OK, "screen");
  for (const GifFrame& frame : frames) {
    if (frame.Transparent >= 0) {
      // Disposal unspecified, no user input, a delay of 10 hundredths and the transparent index.
      // Only frames with Transparent ≥ 0 get this block.
      GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 10, frame.Transparent};
      GifByteType extension[4];
      const std::size_t length = EGifGCBToExtension(&control, extension);
      Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_OK, "gce");
    }
    Check(EGifPutImageDesc(gif, frame.Left, frame.Top, frame.Width, frame.Height, frame.Interlaced, nullptr) == GIF_OK,
          "image");
    std::vector<int> order;
    // Lines go out in the file's order, so an interlaced frame is fed in the four GIF passes. A
    // frame of Height 3 is sent as rows 0, 2, 1.
    if (frame.Interlaced) {
      for (const auto& [start, step] : std::array<std::pair<int, int>, 4>{{{0, 8}, {4, 8}, {2, 4}, {1, 2}}}) {
        for (int y = start; y < frame.Height; y += step) order.push_back(y);
      }
    } else {
      for (int y = 0; y < frame.Height; ++y) order.push_back(y);
    }
    for (const int y : order) {
      // Indices must hold Width × Height bytes, rows from the top.
      std::vector<GifPixelType> line(frame.Indices.begin() + y * frame.Width,
                                     frame.Indices.begin() + (y + 1) * frame.Width);
      Check(EGifPutLine(gif, line.data(), frame.Width) == GIF_OK, "line");
    }
  }
  GifFreeMapObject(map);
  Check(EGifCloseFile(gif, &error) == GIF_OK, "close");
  return bytes;
}

Bytes WebpOf(const BackgroundPicture& picture) {
  std::uint8_t* output = nullptr;
  const std::size_t size =
      WebPEncodeLosslessRGBA(picture.Rgba.data(), picture.Width, picture.Height, picture.Width * 4, &output);
  Check(size > 0, "WebPEncodeLosslessRGBA");
  Bytes bytes(output, output + size);
  WebPFree(output);
  return bytes;
}

Bytes AnimatedWebpOf(const std::vector<BackgroundPicture>& frames) {
  WebPAnimEncoderOptions options;
  Check(WebPAnimEncoderOptionsInit(&options) != 0, "options");
  // The canvas takes the first frame's size, so `frames` must not be empty.
  WebPAnimEncoder* encoder = WebPAnimEncoderNew(frames[0].Width, frames[0].Height, &options);
  WebPConfig config;
  Check(WebPConfigInit(&config) != 0, "config");
  config.lossless = 1;
  int timestamp = 0;
  for (const BackgroundPicture& frame : frames) {
    WebPPicture picture;
    Check(WebPPictureInit(&picture) != 0, "picture");
    // Set before the import so the lossless encoder gets ARGB pixels rather than a YUV conversion.
    picture.use_argb = 1;
    picture.width = frame.Width;
    picture.height = frame.Height;
    Check(WebPPictureImportRGBA(&picture, frame.Rgba.data(), frame.Width * 4) != 0, "import");
    Check(WebPAnimEncoderAdd(encoder, &picture, timestamp, &config) != 0, "add");
    WebPPictureFree(&picture);
    // Each frame starts 100 ms after the one before it.
    timestamp += 100;
  }
  // A null picture ends the stream, and its timestamp sets how long the last frame lasts.
  Check(WebPAnimEncoderAdd(encoder, nullptr, timestamp, nullptr) != 0, "end");
  WebPData data;
  WebPDataInit(&data);
  Check(WebPAnimEncoderAssemble(encoder, &data) != 0, "assemble");
  Bytes bytes(data.bytes, data.bytes + data.size);
  WebPDataClear(&data);
  WebPAnimEncoderDelete(encoder);
  return bytes;
}

Bytes BmpOf(const BackgroundPicture& picture, int bits, bool topDown, const std::vector<std::uint8_t>& paletteRgb) {
  const std::size_t colors = bits == 8 ? paletteRgb.size() / 3 : 0;
  // Rows are padded to a multiple of 4 bytes: width 61 gives 184 bytes at 24 bits, 64 at 8 and 244
  // at 32.
  const std::size_t stride = (static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(bits) / 8 + 3) / 4 * 4;
  // 14-byte file header, 40-byte info header, then 4 bytes for each palette colour.
  const std::size_t offset = 14 + 40 + colors * 4;
  Bytes bytes = {'B', 'M'};
  Put32(bytes, static_cast<std::uint32_t>(offset + stride * static_cast<std::size_t>(picture.Height)), false);
  Put32(bytes, 0, false);
  Put32(bytes, static_cast<std::uint32_t>(offset), false);
  Put32(bytes, 40, false);
  Put32(bytes, static_cast<std::uint32_t>(picture.Width), false);
  // A negative height marks top-down rows.
  Put32(bytes, static_cast<std::uint32_t>(topDown ? -picture.Height : picture.Height), false);
  Put16(bytes, 1, false);
  Put16(bytes, static_cast<std::uint32_t>(bits), false);
  // These four zeros are compression, image size and the two resolutions; colours-important
  // follows the colour count.
  for (int field = 0; field < 4; ++field) Put32(bytes, 0, false);  // no compression, sizes, resolutions
  Put32(bytes, static_cast<std::uint32_t>(colors), false);
  Put32(bytes, 0, false);
  for (std::size_t i = 0; i < colors; ++i) {
    // BMP palette entries are blue, green, red, then a reserved zero.
    bytes.insert(bytes.end(), {paletteRgb[i * 3 + 2], paletteRgb[i * 3 + 1], paletteRgb[i * 3], 0});
  }
  for (int row = 0; row < picture.Height; ++row) {
    // Bottom-up files store the picture's last row first.
    const int y = topDown ? row : picture.Height - 1 - row;
    const std::size_t start = bytes.size();
    for (int x = 0; x < picture.Width; ++x) {
      const std::uint8_t* pixel = &picture.Rgba[picture.Index(x, y)];
      if (bits == 8) {
        bytes.push_back(pixel[0]);
      } else {
        // BGR order; 32 bits adds a zero fourth byte.
        bytes.insert(bytes.end(), {pixel[2], pixel[1], pixel[0]});
        if (bits == 32) bytes.push_back(0);
      }
    }
    // Pads the row with zeros up to the stride.
    bytes.resize(start + stride, 0);
  }
  return bytes;
}

Bytes HugePngHeader(std::uint32_t width, std::uint32_t height, std::size_t idatBytes) {
  Bytes bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  Put32(header, width, true);
  Put32(header, height, true);
  // Bit depth 8, colour type 2 (RGB), default compression and filter, no interlace.
  header.insert(header.end(), {8, 2, 0, 0, 0});
  PngChunk(bytes, "IHDR", header);
  z_stream stream{};
  // deflateInit produces a zlib-wrapped stream, the form IDAT requires.
  deflateInit(&stream, 9);
  const std::array<std::uint8_t, 65536> zeros{};
  // The 1024 extra bytes leave room for what Z_FINISH flushes after the loop.
  Bytes idat(idatBytes + 1024);
  stream.next_out = idat.data();
  stream.avail_out = static_cast<uInt>(idat.size());
  // total_out only grows when deflate emits a block, so the loop can feed many 64 KiB blocks of
  // zeros before the count moves.
  while (stream.total_out + 1024 < idatBytes) {
    stream.next_in = const_cast<Bytef*>(zeros.data());
    stream.avail_in = static_cast<uInt>(zeros.size());
    deflate(&stream, Z_NO_FLUSH);
  }
  deflate(&stream, Z_FINISH);
  // Trims the buffer to the compressed length actually produced.
  idat.resize(stream.total_out);
  deflateEnd(&stream);
  PngChunk(bytes, "IDAT", idat);
  PngChunk(bytes, "IEND", {});
  return bytes;
}

}  // namespace tarvin::testing

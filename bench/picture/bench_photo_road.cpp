// The whole road of a 12-megapixel photo behind a month at phone sizes: from the JPEG file's
// bytes in memory to the GIF's (read, fit, compose, colour report, GIF), each round with a newly
// read picture, so that no kept fit helps; beside it the decoder's own share: libjpeg-turbo
// decoding the same file into a buffer already in use, as the reader asks it (RGBA, the
// accurate integer DCT), the reader as a whole, and Pillow decoding the file in a process of
// its own where it is installed. The goal is 150 ms for the road.
//   bench_photo_road [FILE.jpg ...]
// Without files, two 4000 x 3000 JPEGs are made (quality 90): a smooth photo-like one with a
// little grain, and one of strong grain, the worst case for the decoder.
// clang-format off
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "picture/files/picture_file.h"
#include "picture/phone_presets.h"
#include "picture/year_export.h"
#include "support/timing.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

inline constexpr int Rounds = 7;
inline constexpr double GoalMilliseconds = 150;

Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A 4000 x 3000 JPEG of quality 90, 4:2:0 as cameras write them; `grain` is the noise's
// amplitude in levels.
Bytes MadeJpeg(int grain) {
  constexpr int width = 4000;
  constexpr int height = 3000;
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::uint32_t noise = 2463534242u;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < 3; ++c) {
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        const double light = 128 + 90 * std::sin(x / (300.0 + 70 * c)) * std::cos(y / (260.0 - 40 * c));
        const int value =
            static_cast<int>(light) + static_cast<int>(noise % static_cast<std::uint32_t>(2 * grain + 1)) - grain;
        row[static_cast<std::size_t>(x) * 3 + static_cast<std::size_t>(c)] =
            static_cast<std::uint8_t>(std::clamp(value, 0, 255));
      }
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  Bytes bytes(out, out + size);
  jpeg_destroy_compress(&info);
  std::free(out);
  return bytes;
}

// libjpeg-turbo's decoding alone, into `rgba`, which is reused from round to round.
void DecodeOnly(const Bytes& jpeg, std::vector<std::uint8_t>& rgba) {
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_EXT_RGBA;
  info.dct_method = JDCT_ISLOW;
  jpeg_start_decompress(&info);
  rgba.resize(static_cast<std::size_t>(info.output_width) * info.output_height * 4);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = rgba.data() + static_cast<std::size_t>(info.output_width) * 4 * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
}

// Pillow's median of Rounds decodes of the file, in a python3 of its own (the system's, where
// Pillow is packaged, before any other on the path); negative when Pillow is not there.
double PillowMilliseconds(const std::filesystem::path& path) {
  const std::string python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  const std::string command =
      python + " -c 'import sys, time\nfrom PIL import Image\nt = []\nfor _ in range(" + std::to_string(Rounds) +
      "):\n s = time.perf_counter(); im = Image.open(sys.argv[1]); im.load(); t.append(time.perf_counter() - s)\n"
      "print(sorted(t)[len(t) // 2] * 1000)' '" +
      path.string() + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  double milliseconds = -1;
  if (std::fscanf(pipe, "%lf", &milliseconds) != 1) milliseconds = -1;
  pclose(pipe);
  return milliseconds;
}

tarvin::MonthExport MonthOn(const char* phone) {
  tarvin::MonthExport month;
  month.Year = 2027;
  month.Month = 5;
  month.Settings.Target = tarvin::PictureTarget::Of(*tarvin::FindPhone(phone));
  month.Settings.ReportColors = true;
  return month;
}

struct Photo {
  std::string Name;
  std::filesystem::path Path;
  Bytes Jpeg;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<Photo> photos;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tarvin-photo-road-" + std::to_string(getpid()));
  if (argc > 1) {
    for (int i = 1; i < argc; ++i)
      photos.push_back({std::filesystem::path(argv[i]).filename(), argv[i], ReadFile(argv[i])});
  } else {
    std::filesystem::create_directories(folder);
    for (const auto& [name, grain] : {std::pair{"smooth", 6}, std::pair{"grainy", 60}}) {
      Photo photo{std::string(name) + ".jpg", folder / (std::string(name) + ".jpg"), MadeJpeg(grain)};
      std::ofstream(photo.Path, std::ios::binary)
          .write(reinterpret_cast<const char*>(photo.Jpeg.data()), static_cast<std::streamsize>(photo.Jpeg.size()));
      photos.push_back(std::move(photo));
    }
  }
  std::printf("a photo behind May 2027, from the JPEG's bytes to the GIF's (milliseconds, median of %d)\n", Rounds);
  std::printf("  %-16s %7s %-22s %8s %8s %8s %8s %8s\n", "file", "MB", "phone", "road", "reader", "libjpeg", "Pillow",
              "rest");
  for (const Photo& photo : photos) {
    std::vector<std::uint8_t> rgba;
    const double libjpeg = tarvin::bench::MedianMilliseconds(Rounds, [&] { DecodeOnly(photo.Jpeg, rgba); });
    const double reader =
        tarvin::bench::MedianMilliseconds(Rounds, [&] { tarvin::ReadPictureFile(photo.Jpeg, photo.Name); });
    const double pillow = PillowMilliseconds(photo.Path);
    for (const char* phone : {"Sony Ericsson K700", "Sony Ericsson S700"}) {
      tarvin::MonthExport month = MonthOn(phone);
      std::size_t gifBytes = 0;
      const double road = tarvin::bench::MedianMilliseconds(Rounds, [&] {
        month.Background.Picture =
            std::make_shared<const tarvin::BackgroundPicture>(tarvin::ReadPictureFile(photo.Jpeg, photo.Name));
        gifBytes = tarvin::RenderMonth(month).Bytes.size();
        month.Background.Picture.reset();
      });
      const tarvin::PictureLayout& screen = month.Settings.Target.Layout;
      const std::string where = std::string(phone).substr(std::string("Sony Ericsson ").size()) + " " +
                                std::to_string(screen.Width) + " x " + std::to_string(screen.Height);
      const std::string pillowText = pillow < 0 ? "-" : std::to_string(static_cast<int>(std::lround(pillow)));
      std::printf("  %-16s %7.2f %-22s %8.1f %8.1f %8.1f %8s %8.1f  %s (GIF %zu bytes)\n", photo.Name.c_str(),
                  static_cast<double>(photo.Jpeg.size()) / 1e6, where.c_str(), road, reader, libjpeg,
                  pillowText.c_str(), road - libjpeg, road < GoalMilliseconds ? "under 150 ms" : "OVER 150 ms",
                  gifBytes);
    }
  }
  std::printf(
      "  road: read, fit, compose, colour report and GIF, as tarvin-cli --background does it; reader:\n"
      "  ReadPictureFile alone; libjpeg: libjpeg-turbo decoding into a buffer in use; Pillow: its decode\n"
      "  in python3 (- where it is missing); rest: the road less libjpeg's decoding\n");
  if (argc == 1) std::filesystem::remove_all(folder);
  return 0;
}

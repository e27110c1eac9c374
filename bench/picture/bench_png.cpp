// The PNG file of a month's picture at the sizes of the era and the largest, in memory: its size
// beside `optipng -o2`'s for the same file, and the time to write it beside ImageMagick's
// `convert` writing a PNG of the same picture from a PPM, a process of its own (its start-up,
// timed on a 1 x 1 picture, printed beside it). A peer that is not installed is said so and the
// other figures stand.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/calendar_model.h"
#include "picture/compose_picture.h"
#include "picture/png_export.h"
#include "picture/ppm_export.h"
#include "support/timing.h"

namespace {

class BenchClock final : public tarvin::Clock {
 public:
  tarvin::CalendarDate Today() const override { return {2025, 2, 14}; }
};

bool Installed(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

struct Size {
  int Width, Height, Rounds;
};

}  // namespace

int main() {
  const BenchClock clock;
  const tarvin::CalendarModel model(clock);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tarvin-bench-png-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const bool optipng = Installed("optipng");
  const bool magick = Installed("convert");
  double magickStart = 0;
  if (magick) {
    WriteFile(folder / "one.ppm", tarvin::EncodePpm(tarvin::CalendarPicture(1, 1)));
    const std::string command = "convert " + (folder / "one.ppm").string() + " " + (folder / "one.png").string();
    magickStart = tarvin::bench::MedianMilliseconds(5, [&] { tarvin::bench::RunCommand(command); });
  }
  std::printf("PNG of the month's picture, February 2025, start-up colours (palette image where <= 256 colours)\n");
  for (const Size size : {Size{101, 80, 201}, Size{128, 160, 101}, Size{240, 320, 51}, Size{4096, 4096, 3}}) {
    tarvin::CalendarPicture picture;
    tarvin::ComposePicture(model, tarvin::PictureLayout::ForScreen(size.Width, size.Height), picture);
    std::vector<std::uint8_t> ours;
    const double oursMs =
        tarvin::bench::MedianMilliseconds(size.Rounds, [&] { ours = tarvin::EncodeCalendarPng(picture); });
    std::printf("  %4d x %-4d  tarvin %9.3f ms %7zu bytes", size.Width, size.Height, oursMs, ours.size());
    const std::filesystem::path png = folder / "ours.png";
    WriteFile(png, ours);
    if (optipng) {
      const std::filesystem::path optimised = folder / "optipng.png";
      std::filesystem::copy_file(png, optimised, std::filesystem::copy_options::overwrite_existing);
      tarvin::bench::RunCommand("optipng -quiet -o2 " + optimised.string());
      const auto optimisedSize = std::filesystem::file_size(optimised);
      std::printf(" | optipng -o2 %7ju bytes (tarvin %.3fx)", static_cast<std::uintmax_t>(optimisedSize),
                  static_cast<double>(ours.size()) / static_cast<double>(optimisedSize));
    } else {
      std::printf(" | optipng: peer not installed");
    }
    if (magick) {
      WriteFile(folder / "picture.ppm", tarvin::EncodePpm(picture));
      const std::string command =
          "convert " + (folder / "picture.ppm").string() + " " + (folder / "magick.png").string();
      const int rounds = size.Width > 1000 ? 3 : 11;
      const double magickMs = tarvin::bench::MedianMilliseconds(rounds, [&] { tarvin::bench::RunCommand(command); });
      std::printf(" | convert %9.3f ms (start-up alone %.1f ms) %7ju bytes", magickMs, magickStart,
                  static_cast<std::uintmax_t>(std::filesystem::file_size(folder / "magick.png")));
    } else {
      std::printf(" | ImageMagick: peer not installed");
    }
    std::printf("\n");
  }
  std::filesystem::remove_all(folder);
  return 0;
}

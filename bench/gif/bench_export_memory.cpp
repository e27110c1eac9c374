// Peak memory of exporting a 4096x4096 picture: AssignSource of the raster to a new TGIFImage
// (reduction to the cube) and SaveToStream, and a 4096x4096 month composed and exported as
// "Сохранить GIF" does, each case in a child process of its own whose peak resident size
// (getrusage ru_maxrss) is printed beside the size of the 24-bit raster.
// Target: a peak of at most 2.5 times the 24-bit raster.
// Run: build-dir/bench/gif/bench_export_memory
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "gif/gif_image.h"
#include "gif/streams.h"
#include "model/calendar_model.h"
#include "photo_picture.h"
#include "picture/compose_picture.h"
#include "picture/gif_export.h"

namespace {

using namespace tarvin;

constexpr double TargetRatio = 2.5;
constexpr double Megabyte = 1024.0 * 1024.0;

enum class Case { PictureOnly, ToMemory, ToFile, DeviceToFile, MonthOnly, MonthToMemory };

struct CaseInfo {
  Case Kind;
  const char* Name;
};

constexpr CaseInfo Cases[] = {
    {Case::PictureOnly, "24-bit picture made, no export"},
    {Case::ToMemory, "24-bit picture -> MemoryStream"},
    {Case::ToFile, "24-bit picture -> file"},
    {Case::DeviceToFile, "device-format picture -> file"},
    {Case::MonthOnly, "month composed, no export"},
    {Case::MonthToMemory, "month -> EncodeCalendarGif"},
};

class BenchClock final : public Clock {
 public:
  CalendarDate Today() const override { return {2025, 2, 14}; }
};

// A month on a 4096x4096 screen, composed and (unless only composed) written as the window does.
std::size_t RunMonth(Case kind) {
  const BenchClock clock;
  const CalendarModel model(clock);
  CalendarPicture picture(bench::PhotoSide, bench::PhotoSide);
  ComposePicture(model, PictureLayout::ForScreen(bench::PhotoSide, bench::PhotoSide), picture);
  if (kind == Case::MonthOnly) return 0;
  return EncodeCalendarGif(picture).size();
}

// The work of one child; answers the size of the GIF written.
std::size_t RunCase(Case kind) {
  if (kind == Case::MonthOnly || kind == Case::MonthToMemory) return RunMonth(kind);
  TBitmap picture = bench::MakePhotoPicture(kind == Case::DeviceToFile ? pfDevice : pf24bit);
  if (kind == Case::PictureOnly) return 0;
  TGIFImage image;
  image.AssignSource(picture);
  if (kind == Case::ToMemory) {
    MemoryStream stream;
    image.SaveToStream(stream);
    return stream.Bytes().size();
  }
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("tarvin_bench_export_" + std::to_string(getpid()) + ".gif");
  FileStream stream(path);
  image.SaveToStream(stream);
  stream.Close();
  const std::size_t size = std::filesystem::file_size(path);
  std::filesystem::remove(path);
  return size;
}

}  // namespace

int main() {
  const double rasterBytes = 3.0 * bench::PhotoSide * bench::PhotoSide;
  std::printf("4096x4096 export; the 24-bit raster is %.1f MiB; target peak <= %.1fx that (%.1f MiB)\n",
              rasterBytes / Megabyte, TargetRatio, TargetRatio * rasterBytes / Megabyte);
  std::printf("%-34s %12s %12s %10s\n", "case", "peak MiB", "x raster", "GIF MiB");
  for (const CaseInfo& info : Cases) {
    std::fflush(stdout);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return 1;
    const pid_t child = fork();
    if (child == 0) {
      close(pipeEnds[0]);
      const std::size_t written = RunCase(info.Kind);
      const ssize_t sent = write(pipeEnds[1], &written, sizeof written);
      _exit(sent == static_cast<ssize_t>(sizeof written) ? 0 : 1);
    }
    close(pipeEnds[1]);
    std::size_t written = 0;
    const ssize_t received = read(pipeEnds[0], &written, sizeof written);
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        received != static_cast<ssize_t>(sizeof written)) {
      std::printf("%-34s failed\n", info.Name);
      return 1;
    }
    const double peak = static_cast<double>(usage.ru_maxrss) * 1024.0;  // ru_maxrss is in KiB
    std::printf("%-34s %12.1f %12.2f %10.2f%s\n", info.Name, peak / Megabyte, peak / rasterBytes,
                static_cast<double>(written) / Megabyte,
                info.Kind != Case::PictureOnly && info.Kind != Case::MonthOnly && peak > TargetRatio * rasterBytes
                    ? "  over target"
                    : "");
  }
  return 0;
}

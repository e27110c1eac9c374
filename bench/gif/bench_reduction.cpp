// Speed of the export road's colour reduction: ReduceToPalette of a 4096x4096 24-bit
// photo-like picture to the 216-colour cube without dithering, whole (result raster and its
// BMP image included), beside a memcpy of the same picture bytes in the same run. The cube's
// row lookup alone is shown as well. Target: at least 1.5e9 pixels per second.
// Run: build-dir/bench/gif/bench_reduction [runs]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gif/color_lookup.h"
#include "gif/color_reduction.h"
#include "photo_picture.h"
#include "support/timing.h"

namespace {

constexpr double TargetPixelsPerSecond = 1.5e9;

struct Timing {
  double First = 0;  // the first run meets memory the process never touched before
  double Best = 1e30;
};

template <class Work>
Timing TimeRuns(int runs, Work&& work) {
  Timing timing;
  for (int run = 0; run < runs; ++run) {
    const double seconds = tarvin::bench::Milliseconds(work) / 1000.0;
    if (run == 0) timing.First = seconds;
    timing.Best = std::min(timing.Best, seconds);
  }
  return timing;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tarvin;
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  TBitmap picture = bench::MakePhotoPicture(pf24bit);
  const double pixels = static_cast<double>(bench::PhotoSide) * bench::PhotoSide;
  const std::size_t pictureBytes = picture.RowBytes() * static_cast<std::size_t>(picture.Height());
  const auto bytes = static_cast<double>(pictureBytes);

  unsigned checksum = 0;
  const Timing reduce = TimeRuns(runs, [&] {
    const auto result = ReduceToPalette(picture, ReduceCube216, DitherNone, DefaultReductionDepth, nullptr);
    checksum += result->ScanLine(bench::PhotoSide / 2)[bench::PhotoSide / 2];
  });

  const TNetscapeColorLookup lookup(MakeCubePalette());
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(bench::PhotoSide) * bench::PhotoSide);
  // Rows in memory order, bottom row first, as the reduction walks them.
  const Timing rows = TimeRuns(runs, [&] {
    for (int y = bench::PhotoSide - 1; y >= 0; --y) {
      lookup.LookupRow(picture.ScanLine(y), indices.data() + static_cast<std::size_t>(y) * bench::PhotoSide,
                       bench::PhotoSide);
    }
    checksum += indices[12345];
  });

  std::vector<std::uint8_t> copy(pictureBytes);
  const Timing memcopy = TimeRuns(runs, [&] {
    std::memcpy(copy.data(), picture.ScanLine(picture.Height() - 1), pictureBytes);
    checksum += copy[777];
  });

  std::printf("4096x4096 24-bit photo-like picture, %.1f MB, %d runs\n", bytes / 1e6, runs);
  std::printf("%-34s %9s %9s %14s %10s\n", "", "first ms", "best ms", "best pixels/s", "GB/s in");
  const auto line = [&](const char* name, const Timing& timing) {
    std::printf("%-34s %9.2f %9.2f %14.3g %10.2f\n", name, timing.First * 1e3, timing.Best * 1e3, pixels / timing.Best,
                bytes / timing.Best / 1e9);
  };
  line("ReduceToPalette (cube, no dither)", reduce);
  line("cube row lookup alone", rows);
  line("memcpy of the picture bytes", memcopy);
  std::printf("ReduceToPalette: %.2fx the memcpy time; target %.2g pixels/s: %s\n", reduce.Best / memcopy.Best,
              TargetPixelsPerSecond, pixels / reduce.Best >= TargetPixelsPerSecond ? "met" : "NOT met");
  std::printf("(checksum %u)\n", checksum);
  return 0;
}

// Speed of every colour reduction: ReduceToPalette of a 1024x1024 24-bit photo-like picture with
// each reduction method without dithering, and with each ditherer on the cube and on the octree,
// beside two peers in the same run: the export road (cube, no dithering) and a memcpy of the
// picture bytes. ReduceGivenPalette gets the picture's own 256 octree colours, made beforehand.
// Run: build-dir/bench/gif/bench_methods [runs]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gif/color_reduction.h"
#include "photo_picture.h"
#include "support/timing.h"

namespace {

using namespace tarvin;
constexpr int Side = 1024;

const char* const MethodNames[] = {
    "none (24-bit copy)",        "system20", "halftone", "gray4", "mono", "gray256", "cube", "octree", "octree-system",
    "given (256 octree colours)"};

template <class Work>
double BestSeconds(int runs, Work&& work) {
  double best = 1e30;
  for (int run = 0; run < runs; ++run) {
    best = std::min(best, tarvin::bench::Milliseconds(work) / 1000.0);
  }
  return best;
}

struct Bench {
  TBitmap& Picture;
  const TLogPalette& Given;
  int Runs;
  double Pixels;
  double CubeSeconds = 0;
  unsigned Checksum = 0;

  double Reduce(TColorReduction method, TDitherMode dither) {
    return BestSeconds(Runs, [&] {
      const auto result = ReduceToPalette(Picture, method, dither, DefaultReductionDepth, &Given);
      Checksum += result->ScanLine(Side / 2)[Side / 3];
    });
  }

  void Line(const char* method, const char* dither, double seconds) const {
    std::printf("%-28s %-20s %9.2f %14.3g %10.2f\n", method, dither, seconds * 1e3, Pixels / seconds,
                CubeSeconds > 0 ? seconds / CubeSeconds : 1.0);
  }
};

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  TBitmap picture = bench::MakePhotoPicture(pf24bit, Side);
  const TLogPalette given = [&] {
    const auto octree = ReduceToPalette(picture, ReduceOctree, DitherNone, DefaultReductionDepth, nullptr);
    return octree->Palette();
  }();
  Bench bench{picture, given, runs, static_cast<double>(Side) * Side};

  std::printf("1024x1024 24-bit photo-like picture, best of %d runs\n", runs);
  std::printf("%-28s %-20s %9s %14s %10s\n", "method", "dither", "best ms", "pixels/s", "x cube");
  bench.CubeSeconds = bench.Reduce(ReduceCube216, DitherNone);
  bench.Line("peer: cube, export road", "none", bench.CubeSeconds);
  const std::size_t bytes = picture.RowBytes() * static_cast<std::size_t>(Side);
  std::vector<std::uint8_t> copy(bytes);
  const double memcopy = BestSeconds(runs, [&] {
    std::memcpy(copy.data(), picture.ScanLine(Side - 1), bytes);
    bench.Checksum += copy[777];
  });
  bench.Line("peer: memcpy of the picture", "-", memcopy);

  for (int method = ReduceNone; method <= ReduceGivenPalette; ++method) {
    bench.Line(MethodNames[method], "none", bench.Reduce(static_cast<TColorReduction>(method), DitherNone));
  }
  for (const TColorReduction method : {ReduceCube216, ReduceOctree}) {
    for (const TDitherKernel& kernel : DitherKernels) {
      if (kernel.Method == DitherNone) continue;
      bench.Line(MethodNames[method], kernel.Name, bench.Reduce(method, kernel.Method));
    }
  }
  std::printf("(checksum %u)\n", bench.Checksum);
  return 0;
}

// LZW encoding speed of our encoder beside giflib's, on the same 8-bit indexed pixels in the
// same run, both writing to memory, timed in thread CPU time. Prints megapixels per second (one
// byte per pixel, so also MB/s of input) and our speed as a multiple of giflib's.
#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "gif/gif_encoder.h"
#include "gif/streams.h"

namespace {

using Pixels = std::vector<std::uint8_t>;

constexpr int BigSide = 4096;
constexpr int ColorBits = 8;
constexpr int ColorCount = 1 << ColorBits;
constexpr int CubeLevels = 6;
constexpr int CubeStep = 51;  // 255 / 5 between levels
constexpr int CubeRounding = 3;

struct TImage {
  std::string Name;
  int Width;
  int Height;
  Pixels Indices;
  double Target;  // the speed-up we want over giflib
};

// The index of a colour in the 216-colour cube, as the program reduces its picture.
std::uint8_t CubeIndex(int r, int g, int b) {
  auto level = [](int c) { return (std::clamp(c, 0, 255) + CubeRounding) / CubeStep; };
  return static_cast<std::uint8_t>(CubeLevels * CubeLevels * level(r) + CubeLevels * level(g) + level(b));
}

TImage PhotoLike() {
  TImage image{"photo-like 4096x4096", BigSide, BigSide, Pixels(BigSide * BigSide), 1.5};
  std::mt19937 random(1);
  std::uniform_int_distribution<int> noise(-6, 6);
  for (int y = 0; y < BigSide; ++y) {
    for (int x = 0; x < BigSide; ++x) {
      const double fx = x / 700.0, fy = y / 500.0;
      const int r = static_cast<int>(128 + 110 * std::sin(fx) * std::cos(fy)) + noise(random);
      const int g = static_cast<int>(128 + 100 * std::sin(fx + fy)) + noise(random);
      const int b = static_cast<int>(255.0 * y / BigSide) + noise(random);
      image.Indices[static_cast<std::size_t>(y) * BigSide + static_cast<std::size_t>(x)] = CubeIndex(r, g, b);
    }
  }
  return image;
}

TImage FlatBlocks() {
  TImage image{"flat blocks 4096x4096", BigSide, BigSide, Pixels(BigSide * BigSide), 1.5};
  std::mt19937 random(2);
  std::uniform_int_distribution<int> cube(0, CubeLevels * CubeLevels * CubeLevels - 1);
  constexpr int BlockWidth = 256, BlockHeight = 128;
  std::vector<std::uint8_t> blockColors(BigSide / BlockWidth * (BigSide / BlockHeight));
  for (auto& color : blockColors) color = static_cast<std::uint8_t>(cube(random));
  for (int y = 0; y < BigSide; ++y) {
    for (int x = 0; x < BigSide; ++x) {
      const auto block = static_cast<std::size_t>(y / BlockHeight * (BigSide / BlockWidth) + x / BlockWidth);
      image.Indices[static_cast<std::size_t>(y) * BigSide + static_cast<std::size_t>(x)] = blockColors[block];
    }
  }
  return image;
}

TImage UniformNoise() {
  TImage image{"uniform noise 4096x4096", BigSide, BigSide, Pixels(BigSide * BigSide), 2.0};
  std::mt19937 random(3);
  std::uniform_int_distribution<int> index(0, ColorCount - 1);
  for (auto& pixel : image.Indices) pixel = static_cast<std::uint8_t>(index(random));
  return image;
}

// 101 x 80 like the program's picture: a background, 42 day cells, 3 x 5 digit marks.
TImage CalendarLike() {
  constexpr int Width = 101, Height = 80;
  TImage image{"calendar 101x80", Width, Height, Pixels(Width * Height, CubeIndex(255, 255, 255)), 2.0};
  const std::uint8_t cellBack = CubeIndex(204, 204, 255), digit = CubeIndex(0, 0, 0);
  const std::uint8_t sunday = CubeIndex(255, 0, 0), title = CubeIndex(0, 0, 153);
  auto put = [&](int x, int y, std::uint8_t index) { image.Indices[static_cast<std::size_t>(y * Width + x)] = index; };
  for (int x = 30; x < 70; ++x) {
    for (int y = 2; y < 7; ++y) {
      if ((x / 4 + y) % 3 != 0) put(x, y, title);
    }
  }
  for (int cell = 0; cell < 42; ++cell) {
    const int left = 13 + (cell / 7) * 14, top = 12 + (cell % 7) * 9;
    for (int y = 0; y < 7; ++y) {
      for (int x = 0; x < 11; ++x) put(left + x, top + y, cellBack);
    }
    const std::uint8_t ink = cell % 7 == 6 ? sunday : digit;
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 3; ++x) {
        if ((cell * 7 + x * 3 + y) % 4 != 0) put(left + 2 + x, top + 1 + y, ink);
        if ((cell * 5 + x + y * 2) % 3 != 0) put(left + 6 + x, top + 1 + y, ink);
      }
    }
  }
  return image;
}

// Both encoders write into a vector that is kept from run to run, so that neither pays for
// fresh memory pages: the figures are the encoders', not the kernel's.
class TReusedSink final : public tarvin::OutputStream {
 public:
  explicit TReusedSink(Pixels& bytes) : Bytes(bytes) { Bytes.clear(); }
  void WriteBuffer(const std::uint8_t* data, std::size_t count) override {
    Bytes.insert(Bytes.end(), data, data + count);
  }
  using OutputStream::WriteBuffer;

 private:
  Pixels& Bytes;
};

std::size_t EncodeOurs(const TImage& image, Pixels& out) {
  TReusedSink target(out);
  tarvin::CreateEncoder(tarvin::ekLZW)
      ->EncodeFrame(target, ColorBits, image.Width, image.Height, false, image.Indices.data(), ColorCount);
  return out.size();
}

int WriteToMemory(GifFileType* gif, const GifByteType* bytes, int count) {
  auto* out = static_cast<Pixels*>(gif->UserData);
  out->insert(out->end(), bytes, bytes + count);
  return count;
}

// giflib's whole file; its image data starts behind the signature, the screen and image
// descriptors and the 256-entry local table, and ends before the trailer.
constexpr std::size_t GiflibDataOffset = 6 + 7 + 10 + 3 * ColorCount;

std::size_t EncodeGiflib(const TImage& image, Pixels& file) {
  file.clear();
  int error = 0;
  GifFileType* gif = EGifOpen(&file, WriteToMemory, &error);
  ColorMapObject* colors = GifMakeMapObject(ColorCount, nullptr);
  bool ok = gif != nullptr && colors != nullptr &&
            EGifPutScreenDesc(gif, image.Width, image.Height, ColorBits, 0, nullptr) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, image.Width, image.Height, false, colors) == GIF_OK;
  // giflib masks each line in place; our pixels are all below 256, so the mask changes nothing.
  auto* rows = const_cast<GifPixelType*>(image.Indices.data());
  for (int y = 0; ok && y < image.Height; ++y) {
    ok = EGifPutLine(gif, rows + static_cast<std::ptrdiff_t>(y) * image.Width, image.Width) == GIF_OK;
  }
  GifFreeMapObject(colors);
  if (gif != nullptr && EGifCloseFile(gif, &error) == GIF_ERROR) ok = false;
  if (!ok) {
    std::fprintf(stderr, "giflib failed\n");
    std::exit(1);
  }
  return file.size();
}

// CPU time of this thread: on a shared machine it leaves out the time others run.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct TTimings {
  double Ours = 1e30;
  double Giflib = 1e30;
};

// The best of several rounds, ours and giflib's taking turns so that a busy machine slows
// both alike; each round runs an encoder often enough to last a while.
TTimings BestSeconds(const std::function<void()>& ours, const std::function<void()>& giflib, int runsPerRound) {
  auto time = [runsPerRound](const std::function<void()>& encode) {
    const double start = ThreadSeconds();
    for (int run = 0; run < runsPerRound; ++run) encode();
    return (ThreadSeconds() - start) / runsPerRound;
  };
  TTimings best;
  for (int round = 0; round < 7; ++round) {
    best.Ours = std::min(best.Ours, time(ours));
    best.Giflib = std::min(best.Giflib, time(giflib));
  }
  return best;
}

bool Measure(const TImage& image) {
  Pixels ours;
  Pixels theirs;
  EncodeOurs(image, ours);
  EncodeGiflib(image, theirs);
  const bool identical = theirs.size() == GiflibDataOffset + ours.size() + 1 &&
                         std::equal(ours.begin(), ours.end(), theirs.begin() + GiflibDataOffset);
  const int runs = std::max(1, static_cast<int>(20'000'000 / image.Indices.size()));
  volatile std::size_t sink = 0;
  Pixels oursOut = ours;
  Pixels theirsOut = theirs;
  const TTimings best = BestSeconds([&] { sink = sink + EncodeOurs(image, oursOut); },
                                    [&] { sink = sink + EncodeGiflib(image, theirsOut); }, runs);
  const double oursSeconds = best.Ours;
  const double giflibSeconds = best.Giflib;
  const double megapixels = static_cast<double>(image.Indices.size()) / 1e6;
  const double ratio = giflibSeconds / oursSeconds;
  std::printf("%-26s %9.1f %9.1f %7.2fx  (target %.1fx %s)  %8zu bytes, %s\n", image.Name.c_str(),
              megapixels / oursSeconds, megapixels / giflibSeconds, ratio, image.Target,
              ratio >= image.Target ? "met" : "MISSED", ours.size(),
              identical ? "identical to giflib" : "DIFFERS from giflib");
  return identical;
}

}  // namespace

int main() {
  std::printf("LZW image data of 8-bit indexed pictures, megapixels (= MB of input) per second\n");
  std::printf("%-26s %9s %9s %8s\n", "picture", "ours", "giflib", "ratio");
  bool allIdentical = true;
  for (const auto& make : {PhotoLike, FlatBlocks, UniformNoise, CalendarLike}) {
    allIdentical = Measure(make()) && allIdentical;
  }
  return allIdentical ? 0 : 1;
}

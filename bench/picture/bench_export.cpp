// The whole "Сохранить GIF" road for the 101 x 80 picture in memory: compose, convert to the
// cube, encode. Printed beside giflib writing the same frame (same indices, same colour table)
// to memory, and beside the 50 µs budget. Then the whole file alone (reduction to the cube and
// encoding) at 101 x 80, 240 x 320, 1024 x 1024 and 4096 x 4096 beside giflib writing the same
// frame, with the goal of at least 1.3 times giflib's speed at every size: the best of many
// rounds, ours and giflib's taking turns, since a busy machine only ever slows a round down.
#include <gif_lib.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

#include "model/calendar_model.h"
#include "picture/compose_picture.h"
#include "picture/gif_export.h"
#include "support/timing.h"

namespace {

// The whole file, reduction included, at least this many times as fast as giflib encoding alone.
constexpr double WholeFileGoal = 1.3;

class BenchClock final : public tarvin::Clock {
 public:
  tarvin::CalendarDate Today() const override { return {2025, 2, 14}; }
};

int WriteToVector(GifFileType* gif, const GifByteType* bytes, int count) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  out->insert(out->end(), bytes, bytes + count);
  return count;
}

// giflib's writer on the same frame: the same indices under the same colour table.
std::size_t GiflibWrite(const std::vector<GifPixelType>& indices, int width, int height, ColorMapObject* table,
                        std::vector<std::uint8_t>& out) {
  out.clear();
  int error = 0;
  GifFileType* gif = EGifOpen(&out, WriteToVector, &error);
  EGifSetGifVersion(gif, false);
  EGifPutScreenDesc(gif, width, height, 8, 0, nullptr);
  EGifPutImageDesc(gif, 0, 0, width, height, false, table);
  for (int y = 0; y < height; ++y) {
    EGifPutLine(
        gif, const_cast<GifPixelType*>(indices.data()) + static_cast<std::size_t>(y) * static_cast<std::size_t>(width),
        width);
  }
  EGifCloseFile(gif, &error);
  return out.size();
}

// The frame's table as giflib takes it: a power of two entries, the rest black, as we write it.
ColorMapObject* GiflibTable(const std::vector<tarvin::Rgb>& table) {
  int size = 2;
  while (size < static_cast<int>(table.size())) size *= 2;
  std::vector<GifColorType> colors(static_cast<std::size_t>(size));
  for (std::size_t i = 0; i < table.size(); ++i) colors[i] = {table[i].Red, table[i].Green, table[i].Blue};
  return GifMakeMapObject(size, colors.data());
}

// One round's time per call, in microseconds: `calls` calls timed together.
template <typename Work>
double MicrosecondsPerCall(int calls, Work&& work) {
  return 1000.0 * tarvin::bench::Milliseconds([&] {
           for (int i = 0; i < calls; ++i) work();
         }) /
         calls;
}

struct Size {
  int Width;
  int Height;
  int Rounds;
  int Calls;
};

// The whole file beside giflib writing its frame, for a month of one size.
void CompareWholeFile(const tarvin::CalendarModel& model, const Size& size) {
  tarvin::CalendarPicture picture(size.Width, size.Height);
  tarvin::ComposePicture(model, tarvin::PictureLayout::ForScreen(size.Width, size.Height), picture);
  const tarvin::GifPictureColors frame = tarvin::ReduceForGif(picture);
  ColorMapObject* table = GiflibTable(frame.Table);
  std::vector<std::uint8_t> ours;
  std::vector<std::uint8_t> theirs;
  double best = std::numeric_limits<double>::max();
  double bestPeer = best;
  for (int round = 0; round < size.Rounds; ++round) {
    best = std::min(best, MicrosecondsPerCall(size.Calls, [&] { ours = tarvin::EncodeCalendarGif(picture); }));
    bestPeer = std::min(bestPeer, MicrosecondsPerCall(size.Calls, [&] {
                          GiflibWrite(frame.Indices, size.Width, size.Height, table, theirs);
                        }));
  }
  GifFreeMapObject(table);
  std::printf("  %4d x %-4d %12.1f %12.1f %8.2f  %s  %s\n", size.Width, size.Height, best, bestPeer, bestPeer / best,
              bestPeer >= WholeFileGoal * best ? "met   " : "MISSED", ours == theirs ? "same bytes" : "bytes DIFFER");
}

}  // namespace

int main() {
  const BenchClock clock;
  tarvin::CalendarModel model(clock);
  tarvin::CalendarPicture picture;
  std::size_t ourSize = 0;

  const double ours = tarvin::bench::MedianMicrosecondsPerCall(15, 2000, [&] {
    tarvin::ComposePicture(model, picture);
    ourSize = tarvin::EncodeCalendarGif(picture).size();
  });
  const double composeOnly =
      tarvin::bench::MedianMicrosecondsPerCall(15, 2000, [&] { tarvin::ComposePicture(model, picture); });
  // "Сгенерировать" for a 240 x 320 phone, beside its 2 ms budget.
  const tarvin::PictureLayout tall = tarvin::PictureLayout::ForScreen(240, 320);
  tarvin::CalendarPicture tallPicture(240, 320);
  const double composeTall =
      tarvin::bench::MedianMicrosecondsPerCall(15, 200, [&] { tarvin::ComposePicture(model, tall, tallPicture); });

  const tarvin::GifPictureColors frame = tarvin::ReduceForGif(picture);
  ColorMapObject* table = GiflibTable(frame.Table);
  std::vector<std::uint8_t> giflibFile;
  giflibFile.reserve(4096);
  std::size_t peerSize = 0;
  const double peer = tarvin::bench::MedianMicrosecondsPerCall(
      15, 2000, [&] { peerSize = GiflibWrite(frame.Indices, picture.Width(), picture.Height(), table, giflibFile); });
  GifFreeMapObject(table);

  std::printf("export road, 101 x 80 picture in memory (median per file)\n");
  std::printf("  %-44s %8.2f µs  (%zu bytes)\n", "ours: compose + convert + encode", ours, ourSize);
  std::printf("  %-44s %8.2f µs\n", "ours: compose alone", composeOnly);
  std::printf("  %-44s %8.2f µs  (%zu bytes)\n", "giflib: write the same frame (no compose/convert)", peer, peerSize);
  std::printf("  %-44s %8.2f µs  -> %s\n", "budget", 50.0, ours < 50.0 ? "met" : "MISSED");
  std::printf("  %-44s %8.2f µs  -> %s (budget 2000 µs)\n", "ours: compose alone, 240 x 320", composeTall,
              composeTall < 2000.0 ? "met" : "MISSED");

  std::printf(
      "\nthe whole GIF file in memory (reduction to the cube and encoding) beside giflib writing the\n"
      "same frame; best round, µs per file; goal: giflib/ours at least %.1f\n",
      WholeFileGoal);
  std::printf("  %-11s %12s %12s %8s\n", "size", "ours", "giflib", "giflib/ours");
  constexpr Size Sizes[] = {{101, 80, 41, 400}, {240, 320, 41, 40}, {1024, 1024, 21, 2}, {4096, 4096, 9, 1}};
  for (const Size& size : Sizes) CompareWholeFile(model, size);
  return 0;
}

// The whole "Сохранить GIF" road for the 101 x 80 picture in memory: compose, convert to the
// cube, encode. Printed beside giflib writing the same frame (same indices, same colour table)
// to memory, and beside the 50 µs budget.
#include <gif_lib.h>

#include <cstdio>
#include <vector>

#include "model/calendar_model.h"
#include "picture/compose_picture.h"
#include "picture/gif_export.h"
#include "support/timing.h"

namespace {

class BenchClock final : public tarvin::Clock {
 public:
  tarvin::CalendarDate Today() const override { return {2025, 2, 14}; }
};

int WriteToVector(GifFileType* gif, const GifByteType* bytes, int count) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  out->insert(out->end(), bytes, bytes + count);
  return count;
}

// giflib's writer on the same frame: the cube table and the picture's cube indices.
std::size_t GiflibWrite(const std::vector<GifPixelType>& indices, ColorMapObject* table) {
  std::vector<std::uint8_t> out;
  out.reserve(4096);
  int error = 0;
  GifFileType* gif = EGifOpen(&out, WriteToVector, &error);
  EGifSetGifVersion(gif, false);
  EGifPutScreenDesc(gif, 101, 80, 8, 0, nullptr);
  EGifPutImageDesc(gif, 0, 0, 101, 80, false, table);
  for (int y = 0; y < 80; ++y) EGifPutLine(gif, const_cast<GifPixelType*>(indices.data()) + y * 101, 101);
  EGifCloseFile(gif, &error);
  return out.size();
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
  const double composeOnly = tarvin::bench::MedianMicrosecondsPerCall(15, 2000, [&] { tarvin::ComposePicture(model, picture); });
  // "Сгенерировать" for a 240 x 320 phone, beside its 2 ms budget.
  const tarvin::PictureLayout tall = tarvin::PictureLayout::ForScreen(240, 320);
  tarvin::CalendarPicture tallPicture(240, 320);
  const double composeTall =
      tarvin::bench::MedianMicrosecondsPerCall(15, 200, [&] { tarvin::ComposePicture(model, tall, tallPicture); });

  std::vector<GifPixelType> indices;
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 101; ++x) {
      const tarvin::Rgb c = picture.Pixel(x, y);
      indices.push_back(static_cast<GifPixelType>(36 * ((c.Red + 3) / 51) + 6 * ((c.Green + 3) / 51) + (c.Blue + 3) / 51));
    }
  }
  std::vector<GifColorType> colors(256);
  for (int i = 0; i < 216; ++i) {
    colors[static_cast<std::size_t>(i)] = {static_cast<GifByteType>(51 * (i / 36)), static_cast<GifByteType>(51 * (i / 6 % 6)),
                                           static_cast<GifByteType>(51 * (i % 6))};
  }
  ColorMapObject* table = GifMakeMapObject(256, colors.data());
  std::size_t peerSize = 0;
  const double peer = tarvin::bench::MedianMicrosecondsPerCall(15, 2000, [&] { peerSize = GiflibWrite(indices, table); });
  GifFreeMapObject(table);

  std::printf("export road, 101 x 80 picture in memory (median per file)\n");
  std::printf("  %-44s %8.2f µs  (%zu bytes)\n", "ours: compose + convert + encode", ours, ourSize);
  std::printf("  %-44s %8.2f µs\n", "ours: compose alone", composeOnly);
  std::printf("  %-44s %8.2f µs  (%zu bytes)\n", "giflib: write the same frame (no compose/convert)", peer, peerSize);
  std::printf("  %-44s %8.2f µs  -> %s\n", "budget", 50.0, ours < 50.0 ? "met" : "MISSED");
  std::printf("  %-44s %8.2f µs  -> %s (budget 2000 µs)\n", "ours: compose alone, 240 x 320", composeTall,
              composeTall < 2000.0 ? "met" : "MISSED");
  return 0;
}

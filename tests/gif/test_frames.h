// Streams and frames shared by the encoder tests: a stream that records its writes and can
// refuse them after a given number of bytes, and generators of indexed test frames.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "gif/streams.h"
#include "giflib_peer.h"
#include "platform/errors.h"

namespace tarvin::testing {

// Takes bytes up to Capacity; the write that would pass it keeps the part that fits and fails
// with EWriteError, like a short write to a full disk. Every later write fails too.
class TRecordingStream final : public OutputStream {
 public:
  explicit TRecordingStream(std::size_t capacity = std::numeric_limits<std::size_t>::max()) : Capacity(capacity) {}

  void WriteBuffer(const std::uint8_t* data, std::size_t count) override {
    WriteSizes.push_back(count);
    const std::size_t room = Failed ? 0 : Capacity - Bytes.size();
    if (count > room) {
      Bytes.insert(Bytes.end(), data, data + room);
      Failed = true;
      ++RefusedWrites;
      throw EWriteError();
    }
    Bytes.insert(Bytes.end(), data, data + count);
  }
  using OutputStream::WriteBuffer;

  std::size_t Capacity;
  std::vector<std::uint8_t> Bytes;
  std::vector<std::size_t> WriteSizes;  // one entry per write asked for
  int RefusedWrites = 0;
  bool Failed = false;
};

enum class TContent { Noise, Flat, Gradient, Stripes };

inline TIndexedFrame MakeFrame(int width, int height, int bitsPerPixel, TContent content, unsigned seed = 1) {
  TIndexedFrame frame{width, height, bitsPerPixel, {}};
  const int colors = 1 << bitsPerPixel;
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> anyIndex(0, colors - 1);
  frame.Pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int index = 0;
      switch (content) {
        case TContent::Noise: index = anyIndex(random); break;
        case TContent::Flat: index = colors - 1; break;
        case TContent::Gradient: index = (x + y) * colors / (width + height); break;
        case TContent::Stripes: index = (x / 3 + y / 5) % colors; break;
      }
      frame.Pixels.push_back(static_cast<std::uint8_t>(index));
    }
  }
  return frame;
}

// A 101 x 80 picture of the kind the program makes: flat areas in a few colours of the
// 216-colour cube, with 3 x 5 digit-like marks in rows of day cells.
inline TIndexedFrame MakeCalendarLikeFrame() {
  constexpr int Width = 101;
  constexpr int Height = 80;
  constexpr std::uint8_t Background = 215, CellBack = 180, Digit = 0, Sunday = 30;
  TIndexedFrame frame{Width, Height, 8, std::vector<std::uint8_t>(Width * Height, Background)};
  auto put = [&](int x, int y, std::uint8_t index) { frame.Pixels[static_cast<std::size_t>(y * Width + x)] = index; };
  for (int cell = 0; cell < 42; ++cell) {
    const int left = 13 + (cell / 7) * 14, top = 12 + (cell % 7) * 9;
    for (int y = 0; y < 7; ++y) {
      for (int x = 0; x < 11; ++x) put(left + x, top + y, CellBack);
    }
    const std::uint8_t ink = cell % 7 == 6 ? Sunday : Digit;
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 3; ++x) {
        if ((cell * 7 + x * 3 + y) % 4 != 0) put(left + 2 + x, top + 1 + y, ink);
        if ((cell * 5 + x + y * 2) % 3 != 0) put(left + 6 + x, top + 1 + y, ink);
      }
    }
  }
  return frame;
}

// A named frame made when a test asks for it, so that a test program builds only the frames
// its own tests use.
struct TFrameCase {
  std::string Name;
  std::function<TIndexedFrame()> Make;
  bool Interlaced = false;
};

inline void PrintTo(const TFrameCase& frameCase, std::ostream* out) { *out << frameCase.Name; }

// The shape of a frame made at several depths.
struct TFrameShape {
  std::string Name;
  int Width;
  int Height;
  TContent Content;
  bool Interlaced = false;
};

// Every shape at every depth from 1 to 8 bits per pixel, named Name_Nbit and seeded by its depth.
inline std::vector<TFrameCase> AtEveryDepth(const std::vector<TFrameShape>& shapes) {
  std::vector<TFrameCase> cases;
  for (int bits = 1; bits <= 8; ++bits) {
    const auto seed = static_cast<unsigned>(bits);
    for (const TFrameShape& shape : shapes) {
      cases.push_back({shape.Name + "_" + std::to_string(bits) + "bit",
                       [shape, bits, seed] { return MakeFrame(shape.Width, shape.Height, bits, shape.Content, seed); },
                       shape.Interlaced});
    }
  }
  return cases;
}

}  // namespace tarvin::testing

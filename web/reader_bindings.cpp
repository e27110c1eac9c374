// The reading worker's module (calendar_reader.js, picture_reader.js): the same core as the
// page's, with what only reading a chosen file needs, the zone database a calendar file's TZIDs
// are read in and the picture readers with their C libraries, so that the page itself loads
// without them. Answers as the page's module does: the result, or {error} with the core's message.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <span>
#include <string>

#include "picture/files/picture_file.h"
#include "web/page_session.h"
#include "web/page_values.h"

namespace tarvin::web {
namespace {

// A picture file read: {name, width, height, rgba}, the pixels as a Uint8Array of their own, for
// the worker to hand over to the page whole.
emscripten::val PictureValue(const BackgroundPicture& picture) {
  emscripten::val value = emscripten::val::object();
  value.set("name", picture.Name);
  value.set("width", picture.Width);
  value.set("height", picture.Height);
  value.set("rgba", Bytes(picture.Rgba));
  return value;
}

}  // namespace
}  // namespace tarvin::web

EMSCRIPTEN_BINDINGS(tarvin_reader) {
  using namespace tarvin::web;
  emscripten::function(
      "readCalendarYear", +[](emscripten::val bytes, std::string name, int year) {
        return Guarded([&] { return CalendarYearValue(ReadCalendarYear(BytesOf(bytes), name, year)); });
      });
  emscripten::function(
      "readPicture", +[](emscripten::val bytes, std::string name) {
        return Guarded([&] {
          const std::string read = BytesOf(bytes);
          const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(read.data()), read.size());
          return PictureValue(tarvin::ReadPictureFile(data, name));
        });
      });
}

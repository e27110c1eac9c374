// The reading worker's module (calendar_reader.js): the same core as the page's, with what only
// reading a chosen file needs, the zone database a calendar file's TZIDs are read in above all,
// so that the page itself loads without them. Answers as the page's module does: the result, or
// {error} with the core's message.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

#include "web/page_session.h"
#include "web/page_values.h"

EMSCRIPTEN_BINDINGS(tarvin_reader) {
  using namespace tarvin::web;
  emscripten::function(
      "readCalendarYear", +[](emscripten::val bytes, std::string name, int year) {
        return Guarded([&] { return CalendarYearValue(ReadCalendarYear(BytesOf(bytes), name, year)); });
      });
}

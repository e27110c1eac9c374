// The values that cross between JS and the core in both of the page's modules (the page's and
// the reading worker's): byte arrays as typed-array copies, a year of a calendar file as a plain
// JS value, and the text of a core exception as {error}, so no C++ exception object reaches JS.
#pragma once

#include <emscripten/val.h>

#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <vector>

#include "web/page_session.h"

namespace tarvin::web {

emscripten::val Bytes(std::span<const std::uint8_t> bytes);
// A file's bytes from the page (a Uint8Array), copied whole into the module at once.
std::string BytesOf(const emscripten::val& bytes);

// A year of a calendar file: {year, days: [twelve arrays of days], warnings}.
emscripten::val CalendarYearValue(const CalendarYear& year);
CalendarYear CalendarYearOf(const emscripten::val& value);

// Every call that can fail: the result, or {error: "message"}, its quotes shortened as every
// message of the page's session is.
template <typename Call>
emscripten::val Guarded(Call&& call) {
  try {
    return call();
  } catch (const std::exception& error) {
    emscripten::val value = emscripten::val::object();
    value.set("error", ShortenedQuotes(error.what()));
    return value;
  }
}

}  // namespace tarvin::web

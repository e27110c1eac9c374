/*
 * Converts values between JS and the core: byte spans become fresh Uint8Array copies, Uint8Arrays
 * come back as strings of bytes, and a CalendarYear goes to and from a plain object with year,
 * days and warnings. CalendarYearValue and CalendarYearOf use the same three keys, so a key
 * renamed in one must be renamed in the other.
 */
#include "web/page_values.h"

#include <cstddef>

namespace tarvin::web {

emscripten::val Bytes(std::span<const std::uint8_t> bytes) {
  // The view only points into module memory, but building a new Uint8Array from a typed array
  // copies its bytes, so the result stays valid after the span's storage is freed.
  return emscripten::val::global("Uint8Array").new_(emscripten::typed_memory_view(bytes.size(), bytes.data()));
}

std::string BytesOf(const emscripten::val& bytes) {
  // Every element is converted to uint8_t and copied into module memory in one call.
  const std::vector<std::uint8_t> copied = emscripten::convertJSArrayToNumberVector<std::uint8_t>(bytes);
  return std::string(copied.begin(), copied.end());
}

emscripten::val CalendarYearValue(const CalendarYear& year) {
  emscripten::val value = emscripten::val::object();
  emscripten::val months = emscripten::val::array();
  for (const std::vector<int>& days : year.Days) {
    emscripten::val list = emscripten::val::array();
    for (int day : days) list.call<void>("push", day);
    months.call<void>("push", list);
  }
  value.set("year", year.Year);
  value.set("days", months);
  value.set("warnings", year.Warnings);
  return value;
}

CalendarYear CalendarYearOf(const emscripten::val& value) {
  CalendarYear year;
  year.Year = value["year"].as<int>();
  year.Warnings = value["warnings"].as<std::string>();
  // The month count comes from the freshly made year.Days, not from the length of the JS array, so
  // value["days"] must hold at least that many entries.
  for (std::size_t month = 0; month < year.Days.size(); ++month) {
    year.Days[month] = emscripten::vecFromJSArray<int>(value["days"][month]);
  }
  return year;
}

}  // namespace tarvin::web

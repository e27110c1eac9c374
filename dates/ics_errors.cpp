#include "dates/ics_errors.h"

#include "dates/ics_text.h"

namespace tarvin {

IcsCancelled::IcsCancelled(const std::string& path) : std::runtime_error("Чтение календаря «" + path + "» отменено.") {}

// Built by appending: GCC 12 at -O3 reports a false overlap (-Wrestrict) for a literal + a string.
std::string LineText(int number) {
  std::string text = "строка ";
  text += std::to_string(number);
  return text;
}

std::string LineNote(int number) {
  std::string note = "(";
  note += LineText(number);
  note += ')';
  return note;
}

std::string ShortName(std::string_view name) {
  constexpr std::size_t MaxLetters = 60;
  return ShortText(name, MaxLetters);
}

}  // namespace tarvin

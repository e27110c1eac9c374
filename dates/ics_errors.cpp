#include "dates/ics_errors.h"

#include "dates/ics_text.h"

namespace tarvin {

IcsCancelled::IcsCancelled(const std::string& path)
    : std::runtime_error("Чтение календаря «" + path + "» отменено.") {}

std::string LineText(int number) { return "строка " + std::to_string(number); }

std::string LineNote(int number) { return "(" + LineText(number) + ")"; }

std::string ShortName(std::string_view name) {
  constexpr std::size_t MaxLetters = 60;
  return ShortText(name, MaxLetters);
}

}  // namespace tarvin

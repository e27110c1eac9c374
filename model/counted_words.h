// A number with its noun in the form Russian gives it after that number: "1 цвет", "262144 цвета",
// "4096 цветов". Every text that counts something says it through here.
#pragma once

#include <string>

namespace tarvin {

// The three forms of a noun after a number: after 1 (and 21, 101, ...), after 2-4 (and 22-24,
// ...), after 0, 5-20 and every other.
struct NounForms {
  const char* One;
  const char* Few;
  const char* Many;
};

inline constexpr NounForms ColorsNoun = {"цвет", "цвета", "цветов"};

// The form of the noun that follows `count`.
const char* NounFormFor(long long count, const NounForms& forms);
// "262144 цвета".
std::string CountedText(long long count, const NounForms& forms);

}  // namespace tarvin

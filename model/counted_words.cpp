#include "model/counted_words.h"

namespace tarvin {

const char* NounFormFor(long long count, const NounForms& forms) {
  const long long last = (count < 0 ? -count : count) % 100;
  // 11-14 end in the teens, which take the form of many whatever their last digit.
  if (last >= 11 && last <= 14) return forms.Many;
  switch (last % 10) {
    case 1: return forms.One;
    case 2:
    case 3:
    case 4: return forms.Few;
    default: return forms.Many;
  }
}

std::string CountedText(long long count, const NounForms& forms) {
  return std::to_string(count) + " " + NounFormFor(count, forms);
}

}  // namespace tarvin

// A count's noun takes the form Russian gives it after that number, the teens included.
#include "model/counted_words.h"

#include <gtest/gtest.h>

namespace tarvin {
namespace {

// Each row pairs a count with the exact text expected. The rows show that 11 to 14, 111 and 112
// take the form of 5, while 21, 101 and 1000001 follow 1, and 22, 24 and 262144 follow 2.
TEST(CountedWords, TheNounTakesTheFormOfTheNumberBeforeIt) {
  const struct {
    long long Count;
    const char* Said;
  } rows[] = {
      {0, "0 цветов"},
      {1, "1 цвет"},
      {2, "2 цвета"},
      {4, "4 цвета"},
      {5, "5 цветов"},
      {11, "11 цветов"},
      {12, "12 цветов"},
      {14, "14 цветов"},
      {20, "20 цветов"},
      {21, "21 цвет"},
      {22, "22 цвета"},
      {24, "24 цвета"},
      {25, "25 цветов"},
      {101, "101 цвет"},
      {111, "111 цветов"},
      {112, "112 цветов"},
      {256, "256 цветов"},
      {4096, "4096 цветов"},
      {65536, "65536 цветов"},
      {262144, "262144 цвета"},
      {16777216, "16777216 цветов"},
      {1000001, "1000001 цвет"},
  };
  // The count is streamed on failure so the failing row is named.
  for (const auto& row : rows) EXPECT_EQ(CountedText(row.Count, ColorsNoun), row.Said) << row.Count;
}

}  // namespace
}  // namespace tarvin

// The iCalendar reader's errors and what every one of its messages is built from: the error
// types a caller catches, "строка N", the shortening of a name from the file, and the fixed
// texts used in more than one place, each defined here once.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tarvin {

// A file that cannot be read: what() is the Russian message naming the file and the reason
// (with the line where there is one).
class IcsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The import was cancelled through its stop token.
class IcsCancelled : public std::runtime_error {
 public:
  explicit IcsCancelled(const std::string& path);
};

// Why a file is refused whole; the reader adds the file's name to make IcsError's message.
class IcsFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "строка 12": where in the file, counted in physical lines from 1.
std::string LineText(int number);
// "(строка 12)"
std::string LineNote(int number);
// A name from the file (a SUMMARY, a UID, a TZID, a component) as messages show it: at most 60
// letters, "…" where it was cut.
std::string ShortName(std::string_view name);

// Why libical left a property or an event unread.
inline constexpr const char* NotParsedText = "не удалось разобрать";
inline constexpr const char* NotReadText = "не удалось прочитать";

}  // namespace tarvin

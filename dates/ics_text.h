// The text of an iCalendar file before libical sees it: the bounded read that refuses a file
// whole (too large, not a file, a NUL byte, not UTF-8, nesting too deep, components that do not
// close), and the reader of content lines that unfolds them (also inside a multi-byte letter).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvin {

// The file's bytes without a UTF-8 byte order mark. Throws IcsFormatError with the reason.
std::string LoadIcsBytes(const std::string& path, std::uintmax_t maxBytes);
// The same checks of a file's bytes already in memory (a file the page was handed): the size, no
// NUL byte, the byte order mark dropped.
std::string CheckedIcsBytes(std::string bytes, std::uintmax_t maxBytes);

// One content line after unfolding, with the number of its first physical line (from 1) and
// the offset of that line's first byte.
struct ContentLine {
  std::string_view Text;
  int Number = 0;
  std::size_t Offset = 0;
};

// Physical lines end in CR LF, LF or a lone CR; a line that begins with a space or a tab goes
// on the line before it, without that first blank.
class ContentLineReader {
 public:
  explicit ContentLineReader(std::string_view bytes) : bytes_(bytes) {}
  // False at the end. The text stays valid until the next call.
  bool Next(ContentLine& line);

 private:
  std::string_view NextPhysical();

  std::string_view bytes_;
  std::size_t position_ = 0;
  int physicalLine_ = 0;
  std::string unfolded_;
};

// The name of a content line ("DTSTART" of "dtstart;TZID=X:..."), upper-cased, and its value
// (what follows the first colon outside quotes).
std::string LineName(std::string_view line);
std::string_view LineValue(std::string_view line);
bool IsValidUtf8(std::string_view text);
// The text with each byte that is not part of a UTF-8 letter replaced by U+FFFD.
std::string RepairedUtf8(std::string_view text);
// The component a BEGIN or END line names, upper-cased, without blanks around it.
std::string ComponentName(std::string_view line);
// At most `maxLetters` letters of UTF-8 text, with "…" where it was cut.
std::string ShortText(std::string_view text, std::size_t maxLetters);

// What the check found that the reader reads past, each with a warning.
struct IcsOutline {
  // The bytes to read: all of them, or those before text that follows the last END:VCALENDAR.
  std::size_t Length = 0;
  // The first line of that text, 0 when there is none.
  int TrailingLine = 0;
  // The first line whose bytes are not all UTF-8 in a value that places nothing in time (a
  // SUMMARY, a DESCRIPTION, an X- property), 0 when there is none.
  int RepairedLine = 0;
};

// Refuses what no part of the file can be read from: a line that is not UTF-8 where it matters
// (outside components, or a property that places an event in time), nesting deeper than
// `maxNesting`, an END that closes nothing or another component, a component left open at the
// end, text outside VCALENDAR but after the last one, or no VCALENDAR at all. Throws
// IcsFormatError.
IcsOutline CheckIcsStructure(std::string_view bytes, int maxNesting);

// The warnings for what the check read past, "" for none.
std::string TrailingTextWarning(const IcsOutline& outline);
std::string RepairedTextWarning(const IcsOutline& outline);

}  // namespace tarvin

/*
 * Reads and vets an iCalendar file's raw bytes before any parsing. LoadIcsBytes bounds the read
 * and passes the bytes to CheckedIcsBytes, which refuses oversize or NUL-bearing text and drops
 * the byte order mark. ContentLineReader splits the bytes into physical lines and joins folded
 * continuations into one content line in a reused buffer. CheckIcsStructure runs that reader over
 * the whole file, keeps open BEGIN components on a stack, and records where trailing text or
 * non-UTF-8 bytes are read past instead of refused.
 */
#include "dates/ics_text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "dates/ics_blocks.h"
#include "dates/ics_errors.h"
#include "platform/ascii_text.h"
#include "platform/utf8_path.h"

namespace tarvin {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD

std::string SizeText(std::uintmax_t bytes) {
  constexpr std::uintmax_t Mebibyte = 1024 * 1024;
  // Only exact multiples of a mebibyte are shown in mebibytes, so 10485760 gives 10 and the
  // mebibyte unit; any other size is shown in bytes.
  if (bytes % Mebibyte == 0) return std::to_string(bytes / Mebibyte) + " МиБ";
  return std::to_string(bytes) + " байт";
}

std::string OpenFailure(int error) {
  switch (error) {
    case ENOENT: return "файл не найден";
    case EACCES:
    case EPERM: return "нет доступа к файлу";
    case EISDIR: return "это папка, а не файл";
    // An error code without its own reason is shown by its number.
    default: return "файл не открывается (код ошибки " + std::to_string(error) + ")";
  }
}

// The line that holds byte `offset`, counting line ends the way ContentLineReader does.
int LineNumberAt(std::string_view bytes, std::size_t offset) {
  int line = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))) ++line;
  }
  return line;
}

// A BEGIN still waiting for its END, with its line for the error text.
struct OpenComponent {
  std::string Name;
  int Line;
};

}  // namespace

std::string LoadIcsBytes(const std::string& path, std::uintmax_t maxBytes) {
  const std::filesystem::path file = PathFromUtf8(path);
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (status.type() == std::filesystem::file_type::not_found) throw IcsFormatError(OpenFailure(ENOENT));
  if (status.type() == std::filesystem::file_type::directory) throw IcsFormatError(OpenFailure(EISDIR));
  // The not-found and directory cases come first; the regular-file test applies only when the
  // status query reported no error.
  if (!error && status.type() != std::filesystem::file_type::regular) throw IcsFormatError("это не обычный файл");
  // A size that cannot be queried is not refused here, because the read loop below still bounds
  // the input.
  if (const std::uintmax_t size = std::filesystem::file_size(file, error); !error && size > maxBytes) {
    throw IcsFormatError("файл больше " + SizeText(maxBytes));
  }

  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::fopen(file.c_str(), "rb"), &std::fclose);
  if (!stream) throw IcsFormatError(OpenFailure(errno));
  // The size may have changed since it was asked: the read itself stops one byte past the limit.
  std::string bytes;
  std::vector<char> chunk(64 * 1024);
  // Reading stops at a short read or once more than maxBytes are held; CheckedIcsBytes then
  // refuses the oversized result.
  while (bytes.size() <= maxBytes) {
    const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), stream.get());
    bytes.append(chunk.data(), got);
    if (got < chunk.size()) break;
  }
  // Tells a short read caused by an error apart from the end of the file.
  if (std::ferror(stream.get())) throw IcsFormatError("ошибка чтения файла");
  return CheckedIcsBytes(std::move(bytes), maxBytes);
}

std::string CheckedIcsBytes(std::string bytes, std::uintmax_t maxBytes) {
  if (bytes.size() > maxBytes) throw IcsFormatError("файл больше " + SizeText(maxBytes));
  if (const std::size_t zero = bytes.find('\0'); zero != std::string::npos) {
    throw IcsFormatError(LineText(LineNumberAt(bytes, zero)) + ": нулевой байт — это не текстовый файл");
  }
  // The mark is removed only at the very start, after the size and NUL checks.
  if (std::string_view(bytes).starts_with(ByteOrderMark)) bytes.erase(0, ByteOrderMark.size());
  return bytes;
}

// Returns the text up to its line end, not including it, and moves position_ past CR LF, LF or a
// lone CR. A last line without a terminator is returned as it is.
std::string_view ContentLineReader::NextPhysical() {
  const std::size_t start = position_;
  std::size_t end = start;
  while (end < bytes_.size() && bytes_[end] != '\n' && bytes_[end] != '\r') ++end;
  position_ = end;
  if (position_ < bytes_.size()) {
    const bool carriageReturn = bytes_[position_] == '\r';
    ++position_;
    if (carriageReturn && position_ < bytes_.size() && bytes_[position_] == '\n') ++position_;
  }
  // Counts every physical line, continuations included, so a content line's Number is that of its
  // first physical line.
  ++physicalLine_;
  return bytes_.substr(start, end - start);
}

bool ContentLineReader::Next(ContentLine& line) {
  if (position_ >= bytes_.size()) return false;
  const auto continues = [this] {
    return position_ < bytes_.size() && (bytes_[position_] == ' ' || bytes_[position_] == '\t');
  };
  line.Offset = position_;
  const std::string_view first = NextPhysical();
  line.Number = physicalLine_;
  // An unfolded line is a view straight into bytes_. Only folded lines are built in unfolded_,
  // which the next folded line overwrites.
  if (!continues()) {
    line.Text = first;
    return true;
  }
  unfolded_.assign(first);
  while (continues()) unfolded_.append(NextPhysical().substr(1));
  line.Text = unfolded_;
  return true;
}

std::string LineName(std::string_view line) {
  const std::size_t end = line.find_first_of(";:");
  return AsciiUpper(line.substr(0, end == std::string_view::npos ? line.size() : end));
}

std::string_view LineValue(std::string_view line) {
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    // Quotes toggle, so the colon in TZID="a:b" is skipped; with no unquoted colon the value is
    // empty.
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == ':' && !quoted) return line.substr(i + 1);
  }
  return {};
}

std::string ComponentName(std::string_view line) { return AsciiUpper(TrimBlanks(LineValue(line))); }

std::string ShortText(std::string_view text, std::size_t maxLetters) {
  std::size_t letters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Bytes 10xxxxxx are not counted, so a cut falls only between letters; text of exactly
    // maxLetters letters is returned whole.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (letters++ == maxLetters) return std::string(text.substr(0, i)) + "…";
  }
  return std::string(text);
}

namespace {

// The length of the UTF-8 letter at `i`, 0 when the byte there does not begin one.
std::size_t Utf8LetterAt(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  std::uint32_t code = 0;
  // Leads 0xC0, 0xC1 and those above 0xF4 are rejected outright, so two-byte overlong forms never
  // reach the check below.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  // A sequence cut short by the end of the text, or holding a byte that is not 10xxxxxx, is not a
  // letter.
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3Fu);
  }
  // Overlong forms, UTF-16 surrogates and code points past U+10FFFF are not UTF-8.
  if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
      (code >= 0xD800 && code <= 0xDFFF)) {
    return 0;
  }
  return length;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8LetterAt(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string RepairedUtf8(std::string_view text) {
  std::string repaired;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8LetterAt(text, i);
    repaired += length == 0 ? ReplacementCharacter : text.substr(i, length);
    // A bad byte becomes U+FFFD and the scan moves on one byte, so each bad byte gets its own
    // replacement and a valid letter right after it is kept.
    i += std::max<std::size_t>(length, 1);
  }
  return repaired;
}

IcsOutline CheckIcsStructure(std::string_view bytes, int maxNesting) {
  IcsOutline outline{bytes.size(), 0, 0};
  ContentLineReader reader(bytes);
  ContentLine line;
  std::vector<OpenComponent> open;
  bool sawCalendar = false;
  // Text after a calendar is read past only when no calendar follows it.
  std::string strayProblem;
  while (reader.Next(line)) {
    const bool utf8 = IsValidUtf8(line.Text);
    // Non-UTF-8 bytes are fatal outside components or in a property MustBeUtf8 names; elsewhere
    // they only set RepairedLine for the warning.
    if (!utf8 && (open.empty() || MustBeUtf8(LineName(line.Text)))) {
      throw IcsFormatError(LineText(line.Number) + " не в кодировке UTF-8");
    }
    // Blank lines are skipped first, so they never count as stray text.
    if (TrimBlanks(line.Text).empty()) continue;
    if (!utf8 && outline.RepairedLine == 0) outline.RepairedLine = line.Number;
    const std::string name = LineName(line.Text);
    const std::string component = name == "BEGIN" || name == "END" ? ComponentName(line.Text) : "";
    // After stray text that follows a calendar, later lines are ignored unless another VCALENDAR
    // begins. In that case the stored problem is thrown, so text between two calendars refuses the
    // file.
    if (!strayProblem.empty()) {
      if (name == "BEGIN" && component == "VCALENDAR") throw IcsFormatError(strayProblem);
      continue;
    }
    std::string problem;
    if (name == "BEGIN" || name == "END") {
      if (component.empty()) throw IcsFormatError(LineText(line.Number) + ": " + name + " без имени компонента");
      if (name == "BEGIN") {
        if (open.empty() && component != "VCALENDAR") {
          problem = LineText(line.Number) + ": BEGIN:" + ShortName(component) + " вне VCALENDAR";
        } else if (static_cast<int>(open.size()) >= maxNesting) {
          throw IcsFormatError(LineText(line.Number) + ": вложенность BEGIN глубже " + std::to_string(maxNesting));
        } else {
          open.push_back({component, line.Number});
          sawCalendar = true;
          continue;
        }
      } else if (open.empty()) {
        problem = LineText(line.Number) + ": END:" + ShortName(component) + " без BEGIN:" + ShortName(component);
      } else if (open.back().Name != component) {
        throw IcsFormatError(LineText(line.Number) + ": END:" + ShortName(component) +
                             ", а открыт BEGIN:" + ShortName(open.back().Name) + " " + LineNote(open.back().Line));
      } else {
        open.pop_back();
        continue;
      }
    } else if (open.empty()) {
      problem = LineText(line.Number) + ": текст вне BEGIN:VCALENDAR … END:VCALENDAR";
    } else {
      continue;
    }
    // A problem before any calendar refuses the file. After one, it is stored, and reading stops
    // at this line's offset.
    if (!sawCalendar) throw IcsFormatError(problem);
    strayProblem = problem;
    outline.Length = line.Offset;
    outline.TrailingLine = line.Number;
  }
  if (!open.empty()) {
    throw IcsFormatError("файл обрывается: нет END:" + ShortName(open.back().Name) +
                         " для BEGIN:" + ShortName(open.back().Name) + " " + LineNote(open.back().Line));
  }
  if (!sawCalendar) throw IcsFormatError("в файле нет BEGIN:VCALENDAR — это не календарь iCalendar");
  return outline;
}

std::string TrailingTextWarning(const IcsOutline& outline) {
  if (outline.TrailingLine == 0) return "";
  return "текст после последнего END:VCALENDAR (" + LineText(outline.TrailingLine) + " и далее) пропущен";
}

std::string RepairedTextWarning(const IcsOutline& outline) {
  if (outline.RepairedLine == 0) return "";
  return "байты не в кодировке UTF-8 в тексте (первые — " + LineText(outline.RepairedLine) + ") заменены знаком «" +
         std::string(ReplacementCharacter) + "»";
}

}  // namespace tarvin

#include "settings/ini_document.h"

#include <optional>
#include <stdexcept>

#include "platform/ascii_text.h"

namespace tarvin {
namespace {

inline constexpr char LineFeed = '\n';
inline constexpr char CarriageReturn = '\r';
inline constexpr char SectionOpen = '[';
inline constexpr char SectionClose = ']';
inline constexpr char KeySeparator = '=';
inline constexpr std::string_view CrLf = "\r\n";

struct SectionLine {
  std::string_view Name;
  // A line that opens with "[" but never closes it starts a section no name matches, so that
  // the keys below a damaged header are neither lost into the section above nor guessed at.
  bool Named = true;
};

struct KeyLine {
  std::string_view Name;
  std::string_view Value;
};

// Both take a line already stripped of its blanks.
std::optional<SectionLine> ReadSectionLine(std::string_view line) {
  if (line.empty() || line.front() != SectionOpen) return std::nullopt;
  const auto close = line.find(SectionClose);
  if (close == std::string_view::npos) return SectionLine{{}, false};
  return SectionLine{TrimBlanks(line.substr(1, close - 1)), true};
}

std::optional<KeyLine> ReadKeyLine(std::string_view line) {
  const auto separator = line.find(KeySeparator);
  if (separator == std::string_view::npos) return std::nullopt;
  return KeyLine{TrimBlanks(line.substr(0, separator)), TrimBlanks(line.substr(separator + 1))};
}

// Calls visit(begin, end, line) for each line of lines[from, to), where `end` is the position of
// the line's LF, until visit returns false.
template <typename Visit>
void ForEachLine(std::string_view lines, std::size_t from, std::size_t to, Visit visit) {
  for (std::size_t at = from; at < to;) {
    const std::size_t end = lines.find(LineFeed, at);
    if (!visit(at, end, lines.substr(at, end - at))) return;
    at = end + 1;
  }
}

// A stretch of whole lines: a section's body (between its header and the next section line)
// or one line with its LF.
struct LineRange {
  std::size_t Begin = 0;
  std::size_t End = 0;
};

// Only the first section of a name counts; later ones of the same name are never read.
std::optional<LineRange> FindSection(std::string_view lines, std::string_view section) {
  std::optional<LineRange> body;
  ForEachLine(lines, 0, lines.size(), [&](std::size_t begin, std::size_t end, std::string_view line) {
    const auto header = ReadSectionLine(TrimBlanks(line));
    if (!header) return true;
    if (body) {
      body->End = begin;
      return false;
    }
    if (header->Named && EqualIgnoringAsciiCase(header->Name, section)) body = LineRange{end + 1, lines.size()};
    return true;
  });
  return body;
}

void RequireOneLine(std::string_view text) {
  if (text.find_first_of("\r\n") != std::string_view::npos) {
    throw std::invalid_argument("an INI name or value cannot hold a line break");
  }
}

}  // namespace

IniDocument IniDocument::Parse(std::string_view bytes) {
  IniDocument document;
  std::string& lines = document.lines_;
  lines.reserve(bytes.size() + 1);
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t lineEnd = bytes.find(CrLf, at);
    if (lineEnd == std::string_view::npos) {
      lines.append(bytes.substr(at));
      break;
    }
    lines.append(bytes.substr(at, lineEnd - at));
    lines.push_back(LineFeed);
    at = lineEnd + CrLf.size();
  }
  // The last line may come without its end, or with a CR alone.
  if (!lines.empty() && lines.back() == CarriageReturn) lines.back() = LineFeed;
  if (!lines.empty() && lines.back() != LineFeed) lines.push_back(LineFeed);
  return document;
}

std::string IniDocument::IniReadString(std::string_view section, std::string_view key,
                                       std::string_view defaultText) const {
  const IniKeyRead read{key, defaultText};
  return IniReadStrings(section, std::span(&read, 1)).front();
}

std::vector<std::string> IniDocument::IniReadStrings(std::string_view section,
                                                     std::span<const IniKeyRead> reads) const {
  std::vector<std::optional<std::string_view>> found(reads.size());
  if (const auto body = FindSection(lines_, section)) {
    std::size_t missing = reads.size();
    ForEachLine(lines_, body->Begin, body->End, [&](std::size_t, std::size_t, std::string_view line) {
      const auto keyLine = ReadKeyLine(TrimBlanks(line));
      if (!keyLine) return true;
      for (std::size_t i = 0; i < reads.size(); ++i) {
        // The first line of a key counts; a repeated key further down is never read.
        if (found[i] || !EqualIgnoringAsciiCase(keyLine->Name, reads[i].Key)) continue;
        found[i] = keyLine->Value;
        --missing;
      }
      return missing > 0;
    });
  }
  std::vector<std::string> texts;
  texts.reserve(reads.size());
  for (std::size_t i = 0; i < reads.size(); ++i) texts.emplace_back(found[i].value_or(reads[i].Default));
  return texts;
}

void IniDocument::IniWriteString(std::string_view section, std::string_view key, std::string_view text) {
  RequireOneLine(section);
  RequireOneLine(key);
  RequireOneLine(text);
  const std::string keyLine = std::string(key) + KeySeparator + std::string(text) + LineFeed;
  const auto body = FindSection(lines_, section);
  if (!body) {
    lines_ += SectionOpen + std::string(section) + SectionClose + LineFeed + keyLine;
    return;
  }
  // A new key follows the section's last line that is not blank, so blank lines that part the
  // section from the next one stay between them.
  std::size_t insertAt = body->Begin;
  std::optional<LineRange> existing;
  ForEachLine(lines_, body->Begin, body->End, [&](std::size_t begin, std::size_t end, std::string_view line) {
    const std::string_view trimmed = TrimBlanks(line);
    if (trimmed.empty()) return true;
    insertAt = end + 1;
    const auto found = ReadKeyLine(trimmed);
    if (!found || !EqualIgnoringAsciiCase(found->Name, key)) return true;
    existing = LineRange{begin, end + 1};
    return false;
  });
  if (existing) {
    lines_.replace(existing->Begin, existing->End - existing->Begin, keyLine);
  } else {
    lines_.insert(insertAt, keyLine);
  }
}

std::string IniDocument::Bytes() const {
  std::string bytes;
  bytes.reserve(lines_.size() + lines_.size() / 16);
  ForEachLine(lines_, 0, lines_.size(), [&](std::size_t, std::size_t, std::string_view line) {
    bytes.append(line);
    bytes.append(CrLf);
    return true;
  });
  return bytes;
}

}  // namespace tarvin

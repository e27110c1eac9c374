// An INI text held in memory, read and edited the way private-profile files are: section and
// key names match without regard to ASCII letter case, blanks around names and values do not
// count, a new section goes to the end and a new key to the end of its section. Any bytes at all
// parse; every operation is one pass over the text.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvin {

// One key to read, with the text that stands in when the key is absent.
struct IniKeyRead {
  std::string_view Key;
  std::string_view Default;
};

class IniDocument {
 public:
  IniDocument() = default;

  // Lines may end in CR LF or LF; the last one needs no end at all.
  static IniDocument Parse(std::string_view bytes);

  // The value of the key in the first section of that name, or the default when the section or
  // the key is absent. A present key with nothing behind "=" reads as empty text.
  std::string IniReadString(std::string_view section, std::string_view key, std::string_view defaultText) const;

  // IniReadString for several keys of one section at once, in a single pass; results come in
  // the order of `reads`.
  std::vector<std::string> IniReadStrings(std::string_view section, std::span<const IniKeyRead> reads) const;

  // Sets the key's value, adding the section or the key when absent. Names and text must stay
  // on one line (no CR or LF: std::invalid_argument otherwise).
  void IniWriteString(std::string_view section, std::string_view key, std::string_view text);

  // The whole document, every line ended with CR LF.
  std::string Bytes() const;

 private:
  // Every line of the document followed by one LF; CR LF ends are kept as LF until Bytes().
  std::string lines_;
};

}  // namespace tarvin

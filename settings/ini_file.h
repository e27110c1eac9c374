// A settings file on disk as an IniDocument: read whole when opened, edited in memory, and
// written back whole in one go by Save, so a save that fails leaves the old file as it was. The
// two functions below are where a settings file's text meets the disk.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings/ini_document.h"

namespace tarvin {

// The whole text of a settings file; a file that does not exist (or is no regular file) reads as
// empty. Throws EStreamError when the file exists but cannot be read.
std::string ReadSettingsText(const std::filesystem::path& path);

// Replaces the file with exactly `text` through a temporary file beside it. Throws
// EIniFileException "Unable to write to %s" with the file name; the old file then stays
// untouched and no temporary file is left.
void WriteSettingsText(const std::filesystem::path& path, std::string_view text);

class IniFile {
 public:
  // Reads the named file; a file that does not exist (or is no regular file) reads as empty.
  // Throws EStreamError when the file exists but cannot be read.
  explicit IniFile(std::filesystem::path path);

  // A document that starts empty, so that Save replaces the file with exactly what was written.
  static IniFile Replacing(std::filesystem::path path);

  std::string IniReadString(std::string_view section, std::string_view key, std::string_view defaultText) const {
    return document_.IniReadString(section, key, defaultText);
  }
  std::vector<std::string> IniReadStrings(std::string_view section, std::span<const IniKeyRead> reads) const {
    return document_.IniReadStrings(section, reads);
  }
  void IniWriteString(std::string_view section, std::string_view key, std::string_view text) {
    document_.IniWriteString(section, key, text);
  }

  // Writes the whole document over the file through a temporary file beside it. Throws
  // EIniFileException "Unable to write to %s" with the file name; the old file then stays
  // untouched and no temporary file is left.
  void Save() const;

  const std::filesystem::path& Path() const { return path_; }

 private:
  IniFile(std::filesystem::path path, IniDocument document);

  std::filesystem::path path_;
  IniDocument document_;
};

}  // namespace tarvin

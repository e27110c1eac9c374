/*
 * Connects the in-memory IniDocument to the disk. Reading goes through ReadWholeFile and writing
 * through WriteFileAtomically, and a stream error on writing becomes EIniFileException naming the
 * file in UTF-8. IniFile parses its file once when constructed and serializes the whole document
 * again on each Save.
 */
#include "settings/ini_file.h"

#include <cstdint>
#include <span>
#include <utility>

#include "platform/atomic_file.h"
#include "platform/errors.h"
#include "platform/utf8_path.h"

namespace tarvin {

std::string ReadSettingsText(const std::filesystem::path& path) { return ReadWholeFile(path); }

void WriteSettingsText(const std::filesystem::path& path, std::string_view text) {
  try {
    // The text's bytes go out unchanged, viewed as unsigned bytes, so line ends are written
    // exactly as Bytes() produced them.
    WriteFileAtomically(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  } catch (const EStreamError&) {
    // Only EStreamError is translated; any other exception passes through as thrown.
    throw EIniFileException(FormatMessage("Unable to write to %s", PathToUtf8(path)));
  }
}

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)) {
  document_ = IniDocument::Parse(ReadSettingsText(path_));
}

IniFile::IniFile(std::filesystem::path path, IniDocument document)
    : path_(std::move(path)), document_(std::move(document)) {}

// Skips reading the old file, so Save writes only the keys set afterwards.
IniFile IniFile::Replacing(std::filesystem::path path) { return IniFile(std::move(path), IniDocument()); }

void IniFile::Save() const { WriteSettingsText(path_, document_.Bytes()); }

}  // namespace tarvin

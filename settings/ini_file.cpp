#include "settings/ini_file.h"

#include <cstdint>
#include <span>
#include <utility>

#include "platform/atomic_file.h"
#include "platform/errors.h"
#include "platform/utf8_path.h"

namespace tarvin {

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)) {
  document_ = IniDocument::Parse(ReadWholeFile(path_));
}

IniFile::IniFile(std::filesystem::path path, IniDocument document)
    : path_(std::move(path)), document_(std::move(document)) {}

IniFile IniFile::Replacing(std::filesystem::path path) { return IniFile(std::move(path), IniDocument()); }

void IniFile::Save() const {
  const std::string bytes = document_.Bytes();
  try {
    WriteFileAtomically(path_, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  } catch (const EStreamError&) {
    throw EIniFileException(FormatMessage("Unable to write to %s", PathToUtf8(path_)));
  }
}

}  // namespace tarvin

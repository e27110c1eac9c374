// The error types of the platform layer our core stands on. Each carries the fixed text the
// program shows for it; the window shows what() in its error box, the renderer prints it.
#pragma once

#include <stdexcept>
#include <string>

namespace tarvin {

// Text that is no number or a date outside the calendar ("'%s' is not a valid integer value",
// "Invalid argument to date encode").
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A built-in resource that does not exist ("Resource %s not found").
class EResNotFound : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A settings file that could not be written ("Unable to write to %s").
class EIniFileException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A stream that was asked for something it does not do ("Invalid stream operation").
class EStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file that could not be created ("Cannot create file "%s". %s").
class EFCreateError : public EStreamError {
 public:
  EFCreateError(const std::string& path, const std::string& reason)
      : EStreamError("Cannot create file \"" + path + "\". " + reason) {}
};

// An output stream that did not take a write in full.
class EWriteError : public EStreamError {
 public:
  EWriteError() : EStreamError("Stream write error") {}
};

// A picture that cannot be turned into what was asked of it.
class EInvalidGraphic : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An operation a raster cannot do ("Scan line index out of range").
class EInvalidGraphicOperation : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Memory for a raster could not be had ("Failed to allocate memory for GIF DIB").
class EOutOfMemory : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The text of an error, with the one placeholder %s filled in.
inline std::string FormatMessage(const std::string& pattern, const std::string& argument) {
  std::string text = pattern;
  if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, argument);
  return text;
}

}  // namespace tarvin

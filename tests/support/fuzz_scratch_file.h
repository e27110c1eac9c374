// One file in a fresh folder (in memory where /dev/shm exists) for a fuzz target, rewritten for
// every input and removed with its folder at the end. Fuzz targets link no GoogleTest: what
// cannot be done aborts the run.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace tarvin::testing {

class FuzzScratchFile {
 public:
  explicit FuzzScratchFile(const std::u8string& name) {
    const std::filesystem::path shm = "/dev/shm";
    const auto base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    std::string pattern = (base / "tarvin-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) Abort("cannot make a scratch folder");
    folder_ = pattern;
    file_ = folder_ / name;
  }
  FuzzScratchFile(const FuzzScratchFile&) = delete;
  FuzzScratchFile& operator=(const FuzzScratchFile&) = delete;
  ~FuzzScratchFile() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // Answers the path as UTF-8, the way the dialogs hand it over.
  std::string Write(std::string_view bytes) const {
    std::ofstream out(file_, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    if (!out) Abort("cannot write the scratch file");
    const std::u8string text = file_.u8string();
    return {text.begin(), text.end()};
  }

 private:
  [[noreturn]] static void Abort(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
  }

  std::filesystem::path folder_;
  std::filesystem::path file_;
};

}  // namespace tarvin::testing

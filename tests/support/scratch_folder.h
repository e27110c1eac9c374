// A fresh folder under the system's temporary folder for one test, removed with everything in
// it afterwards, and the few file helpers the tests share.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tarvin::testing {

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarvin-scratch-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make a scratch folder";
    path_ = pattern;
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& Path() const { return path_; }

  // The UTF-8 text of a path inside the folder, as the dialogs hand it over.
  std::string File(const std::string& utf8Name) const {
    const std::u8string text = (path_ / std::u8string(utf8Name.begin(), utf8Name.end())).u8string();
    return std::string(text.begin(), text.end());
  }

  // Writes a file of that UTF-8 name in the folder and answers its path as UTF-8.
  std::string Write(const std::string& utf8Name, const std::string& content) const {
    const std::string path = File(utf8Name);
    std::ofstream(std::filesystem::path(std::u8string(path.begin(), path.end())), std::ios::binary) << content;
    return path;
  }

  // The names in the folder, sorted, UTF-8.
  std::vector<std::string> Names() const { return NamesIn(path_); }

  static std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::u8string name = entry.path().filename().u8string();
      names.emplace_back(name.begin(), name.end());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path path_;
};

inline std::filesystem::path Utf8Path(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string ReadBytes(const std::string& utf8Path) {
  std::ifstream in(Utf8Path(utf8Path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& utf8Path, const std::string& bytes) {
  std::ofstream out(Utf8Path(utf8Path), std::ios::binary | std::ios::trunc);
  out << bytes;
  ASSERT_TRUE(out.good()) << "cannot write " << utf8Path;
}

}  // namespace tarvin::testing

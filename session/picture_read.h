// Reading the person's picture files for a command, a read the front end runs off its
// user-interface thread as it runs any other (session/session_read.h): one picture, or the
// pictures of a folder, one a month in name order. The decoding itself is the front end's to
// give (PictureFileReader), so that a front end that reads pictures by its own means, the page in
// its worker, carries no decoder it does not use.
#pragma once

#include <atomic>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "picture/background_picture.h"
#include "session/session_read.h"

namespace tarvin {

// The window's is picture/files' ReadPictureFile and PictureFilesIn; each throws its Russian
// message for what it cannot read.
struct PictureFileReader {
  std::function<std::vector<std::filesystem::path>(const std::filesystem::path& folder)> FilesIn;
  std::function<BackgroundPicture(const std::filesystem::path& file)> Read;
  explicit operator bool() const { return FilesIn && Read; }
};

using BackgroundPictures = std::vector<std::shared_ptr<const BackgroundPicture>>;

class PictureRead final : public SessionRead {
 public:
  // What Apply hands over: the pictures (null when one could not be read or the read was
  // cancelled), what the read threw, and whether it was cancelled.
  using Finish = std::function<void(const BackgroundPictures* pictures, std::exception_ptr error, bool cancelled)>;

  // Reads the picture file at `path` (UTF-8), or the first twelve pictures of the folder there.
  PictureRead(PictureFileReader reader, std::string path, Finish finish);

  // "Чтение картинки «дача.jpg»...", "Чтение картинок из папки «лето»...".
  const std::string& ProgressText() const override { return progressText_; }
  void Run() override;
  void Cancel() override { stop_ = true; }
  void Apply() override;

 private:
  PictureFileReader reader_;
  std::filesystem::path path_;
  bool folder_;
  std::string progressText_;
  Finish finish_;
  std::atomic<bool> stop_{false};
  BackgroundPictures pictures_;
  std::exception_ptr error_;
};

}  // namespace tarvin

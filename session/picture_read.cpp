/*
 * Reads one picture file, or up to a year's pictures from a folder, off the user-interface thread.
 * Run collects the decoded pictures or the exception thrown, and Apply hands them to the finish
 * callback, withholding the pictures after a cancel or an error.
 */
#include "session/picture_read.h"

#include <system_error>

#include "model/calendar_date.h"
#include "platform/utf8_path.h"

namespace tarvin {

PictureRead::PictureRead(PictureFileReader reader, std::string path, Finish finish)
    : reader_(std::move(reader)), path_(PathFromUtf8(path)), finish_(std::move(finish)) {
  std::error_code unknown;
  // The error code keeps a missing or unreadable path from throwing here; such a path is then read
  // as a single file.
  folder_ = std::filesystem::is_directory(path_, unknown);
  // "/home/анна/лето/" names its folder too.
  const std::filesystem::path named = path_.has_filename() ? path_ : path_.parent_path();
  const std::string name = PathToUtf8(named.filename());
  progressText_ = folder_ ? "Чтение картинок из папки «" + name + "»..." : "Чтение картинки «" + name + "»...";
}

// A cancel is heard between pictures; one picture's decoding runs to its end.
void PictureRead::Run() {
  try {
    std::vector<std::filesystem::path> files = folder_ ? reader_.FilesIn(path_) : std::vector{path_};
    // One picture a month at most: a folder whose reader lists fifteen files yields only the first
    // twelve, in the order FilesIn gives them.
    if (files.size() > static_cast<std::size_t>(MonthsInYear)) files.resize(static_cast<std::size_t>(MonthsInYear));
    for (const std::filesystem::path& file : files) {
      if (stop_) return;
      pictures_.push_back(std::make_shared<const BackgroundPicture>(reader_.Read(file)));
    }
  } catch (...) {
    error_ = std::current_exception();
  }
}

void PictureRead::Apply() {
  const bool cancelled = stop_;
  finish_(cancelled || error_ ? nullptr : &pictures_, error_, cancelled);
}

}  // namespace tarvin

#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>
#include <system_error>

#include "platform/errors.h"
#include "platform/system_error_text.h"

namespace tarvin {
namespace {

namespace fs = std::filesystem;

// Follows a chain of symbolic links to the file that really gets replaced.
fs::path ResolveTarget(const fs::path& target) {
  fs::path resolved = target;
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(resolved, error))) break;
    const fs::path link = fs::read_symlink(resolved, error);
    if (error) break;
    resolved = link.is_absolute() ? link : resolved.parent_path() / link;
  }
  return resolved;
}

mode_t CurrentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// Removes the temporary file unless the save got as far as renaming it.
class TemporaryFile {
 public:
  explicit TemporaryFile(const fs::path& target) : shownTarget_(fs::absolute(target).string()) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // A hidden name beside the target, ".name.tmp-XXXXXX", that mkstemp completes.
    fs::path name(".");
    name += target.filename();
    name += ".tmp-XXXXXX";
    std::string pattern = (folder / name).string();
    descriptor_ = ::mkstemp(pattern.data());
    if (descriptor_ < 0) Fail(errno);
    path_ = pattern;
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
    if (!kept_) ::unlink(path_.c_str());
  }

  void Write(std::span<const std::uint8_t> bytes) {
    const std::uint8_t* next = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
      const ssize_t written = ::write(descriptor_, next, left);
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) Fail(errno);
      if (written == 0) throw EWriteError();
      next += written;
      left -= static_cast<std::size_t>(written);
    }
  }

  // Gives the new file the old file's permission bits, or the usual ones for a new file.
  void SetMode(const fs::path& target) {
    struct stat old {};
    const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : (0666 & ~CurrentUmask());
    if (::fchmod(descriptor_, mode) != 0) Fail(errno);
  }

  // Makes the content durable: this one file, or with wholeFileSystem every file written on
  // its file system at once, which is far cheaper than one flush per file in a batch.
  void Sync(bool wholeFileSystem) {
    const int result = wholeFileSystem ? ::syncfs(descriptor_) : ::fsync(descriptor_);
    if (result != 0) Fail(errno);
  }

  void CommitAs(const fs::path& target) {
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (::close(descriptor) != 0) Fail(errno);
    if (::rename(path_.c_str(), target.c_str()) != 0) Fail(errno);
    kept_ = true;
  }

 private:
  // The target could not be made whole: the system's reason, in Russian, with its path.
  [[noreturn]] void Fail(int error) const { throw EFCreateError(shownTarget_, CreateErrorText(error)); }

  std::string shownTarget_;
  fs::path path_;
  int descriptor_ = -1;
  bool kept_ = false;
};

}  // namespace

// The file that really gets replaced; a folder there cannot be.
fs::path ReplaceableTarget(const fs::path& target) {
  const fs::path resolved = ResolveTarget(target);
  std::error_code ignored;
  if (fs::is_directory(resolved, ignored)) throw EFCreateError(fs::absolute(target).string(), SystemErrorText(EISDIR));
  return resolved;
}

void WriteFileAtomically(const fs::path& target, std::span<const std::uint8_t> bytes) {
  const fs::path resolved = ReplaceableTarget(target);
  TemporaryFile temporary(resolved);
  temporary.Write(bytes);
  temporary.SetMode(resolved);
  temporary.Sync(false);
  temporary.CommitAs(resolved);
}

void WriteFilesAtomically(std::span<const PendingFile> files) {
  std::vector<fs::path> targets;
  std::vector<std::unique_ptr<TemporaryFile>> temporaries;
  for (const PendingFile& file : files) {
    targets.push_back(ReplaceableTarget(file.Path));
    temporaries.push_back(std::make_unique<TemporaryFile>(targets.back()));
    temporaries.back()->Write(file.Bytes);
    temporaries.back()->SetMode(targets.back());
  }
  std::vector<fs::path> synced;  // the folders whose file system has been flushed
  for (std::size_t i = 0; i < temporaries.size(); ++i) {
    const fs::path folder = fs::absolute(targets[i]).parent_path();
    if (std::find(synced.begin(), synced.end(), folder) == synced.end()) {
      temporaries[i]->Sync(true);
      synced.push_back(folder);
    }
  }
  for (std::size_t i = 0; i < temporaries.size(); ++i) temporaries[i]->CommitAs(targets[i]);
}

std::string ReadWholeFile(const fs::path& path, bool* exists) {
  std::error_code error;
  const bool present = fs::is_regular_file(path, error);
  if (exists != nullptr) *exists = present;
  if (!present) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EStreamError("Cannot open file \"" + path.string() + "\". " + SystemErrorText(errno));
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw EStreamError("Stream read error");
  return content;
}

}  // namespace tarvin

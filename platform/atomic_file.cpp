#include "platform/atomic_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/errors.h"
#include "platform/system_error_text.h"

namespace tarvin {
namespace {

namespace fs = std::filesystem;

std::string Shown(const fs::path& target) { return fs::absolute(target).string(); }

// The target could not be made whole: the system's reason, in Russian, with its path.
[[noreturn]] void Fail(const std::string& shownTarget, int error) {
  throw EFCreateError(shownTarget, CreateErrorText(error));
}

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

// A regular file, or a name with nothing there yet, is replaced through a temporary file. What
// else stands there (a device, a named pipe, a terminal) is written as it is: a rename would put
// a plain file in its place, and whoever reads it would get nothing. A folder takes no save.
enum class SaveWay { Replace, InPlace };

SaveWay WayOf(const fs::path& target) {
  struct stat status {};
  // stat follows every link, the /proc/self/fd ones of /dev/stdout too; what it cannot see is
  // a new name (or a failure the save itself reports).
  if (::stat(target.c_str(), &status) != 0 || S_ISREG(status.st_mode)) return SaveWay::Replace;
  if (S_ISDIR(status.st_mode)) throw EFCreateError(Shown(target), SystemErrorText(EISDIR));
  return SaveWay::InPlace;
}

void WriteAll(int descriptor, std::span<const std::uint8_t> bytes, const std::string& shownTarget) {
  const std::uint8_t* next = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(descriptor, next, left);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) Fail(shownTarget, errno);
    if (written == 0) throw EWriteError();
    next += written;
    left -= static_cast<std::size_t>(written);
  }
}

mode_t CurrentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// Removes the temporary file unless the save got as far as renaming it.
class TemporaryFile {
 public:
  explicit TemporaryFile(const fs::path& target) : shownTarget_(Shown(target)) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // A short hidden name beside the target, so that the rename stays on its file system and a
    // target of the longest name the file system takes still leaves room for it.
    std::string pattern = (folder / ".tarvin-XXXXXX").string();
    descriptor_ = ::mkstemp(pattern.data());
    if (descriptor_ < 0) Fail(shownTarget_, errno);
    path_ = pattern;
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
    if (!kept_) ::unlink(path_.c_str());
  }

  void Write(std::span<const std::uint8_t> bytes) { WriteAll(descriptor_, bytes, shownTarget_); }

  // Gives the new file the old file's permission bits, or the usual ones for a new file.
  void SetMode(const fs::path& target) {
    struct stat old {};
    const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : (0666 & ~CurrentUmask());
    if (::fchmod(descriptor_, mode) != 0) Fail(shownTarget_, errno);
  }

  // Makes the content durable: this one file, or with wholeFileSystem every file written on
  // its file system at once, which is far cheaper than one flush per file in a batch.
  void Sync(bool wholeFileSystem) {
    const int result = wholeFileSystem ? ::syncfs(descriptor_) : ::fsync(descriptor_);
    if (result != 0) Fail(shownTarget_, errno);
  }

  void CommitAs(const fs::path& target) {
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (::close(descriptor) != 0) Fail(shownTarget_, errno);
    if (::rename(path_.c_str(), target.c_str()) != 0) Fail(shownTarget_, errno);
    kept_ = true;
  }

 private:
  std::string shownTarget_;
  fs::path path_;
  int descriptor_ = -1;
  bool kept_ = false;
};

// A reader that goes away must fail the save, not end the program: SIGPIPE is held back on this
// thread while writing, and one that the write raised is taken away before it is let through.
class HeldBrokenPipe {
 public:
  HeldBrokenPipe() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    alreadyPending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
  }
  HeldBrokenPipe(const HeldBrokenPipe&) = delete;
  HeldBrokenPipe& operator=(const HeldBrokenPipe&) = delete;
  ~HeldBrokenPipe() {
    if (!alreadyPending_) {
      const timespec noWait{};
      while (sigtimedwait(&pipe_, nullptr, &noWait) == SIGPIPE) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }

 private:
  sigset_t pipe_{};
  sigset_t previous_{};
  bool alreadyPending_ = false;
};

// Writes into what stands at target as it is: no new file, no truncation, no rename. False when
// it turned out to be a regular file, or gone, by the time it was opened, so that it is replaced
// after all.
bool WriteInPlace(const fs::path& target, std::span<const std::uint8_t> bytes) {
  const std::string shownTarget = Shown(target);
  const int descriptor = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0 && errno == ENOENT) return false;
  if (descriptor < 0) Fail(shownTarget, errno);
  struct Closer {
    int Descriptor;
    ~Closer() {
      if (Descriptor >= 0) ::close(Descriptor);
    }
  } closer{descriptor};
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) Fail(shownTarget, errno);
  if (S_ISREG(status.st_mode)) return false;
  {
    const HeldBrokenPipe held;
    WriteAll(descriptor, bytes, shownTarget);
  }
  // A pipe, a terminal or a character device has nothing to flush and says so with EINVAL.
  if (::fsync(descriptor) != 0 && errno != EINVAL) Fail(shownTarget, errno);
  closer.Descriptor = -1;
  if (::close(descriptor) != 0) Fail(shownTarget, errno);
  return true;
}

void ReplaceFile(const fs::path& target, std::span<const std::uint8_t> bytes) {
  const fs::path resolved = ResolveTarget(target);
  TemporaryFile temporary(resolved);
  temporary.Write(bytes);
  temporary.SetMode(resolved);
  temporary.Sync(false);
  temporary.CommitAs(resolved);
}

}  // namespace

void WriteFileAtomically(const fs::path& target, std::span<const std::uint8_t> bytes) {
  if (WayOf(target) == SaveWay::InPlace && WriteInPlace(target, bytes)) return;
  ReplaceFile(target, bytes);
}

void WriteFilesAtomically(std::span<const PendingFile> files) {
  std::vector<const PendingFile*> inPlace;
  std::vector<fs::path> targets;
  std::vector<std::unique_ptr<TemporaryFile>> temporaries;
  for (const PendingFile& file : files) {
    if (WayOf(file.Path) == SaveWay::InPlace) {
      inPlace.push_back(&file);
      continue;
    }
    targets.push_back(ResolveTarget(file.Path));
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
  // What is written as it stands cannot be taken back, so it comes once every temporary file
  // is whole, and before any rename: a failure up to here still replaces no file.
  for (const PendingFile* file : inPlace) {
    if (!WriteInPlace(file->Path, file->Bytes)) ReplaceFile(file->Path, file->Bytes);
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

// A small tmpfs mounted on a folder for one test, to see what a save does on a read-only or a
// full file system without touching any real disk. Mounting needs root; when the system refuses,
// Refusal() says why and the test skips. Always unmounted at the end.
#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace tarvin::testing {

class TinyTmpfs {
 public:
  TinyTmpfs(const std::filesystem::path& mountPoint, const std::string& size)
      : mountPoint_(mountPoint), options_("size=" + size + ",mode=0755") {
    std::filesystem::create_directories(mountPoint_);
    if (::mount("tmpfs", mountPoint_.c_str(), "tmpfs", 0, options_.c_str()) != 0) {
      refusal_ = std::string("mounting a tmpfs was refused: ") + std::strerror(errno);
    } else {
      mounted_ = true;
    }
  }
  TinyTmpfs(const TinyTmpfs&) = delete;
  TinyTmpfs& operator=(const TinyTmpfs&) = delete;
  ~TinyTmpfs() {
    if (mounted_ && ::umount2(mountPoint_.c_str(), 0) != 0) ::umount2(mountPoint_.c_str(), MNT_DETACH);
  }

  bool Mounted() const { return mounted_; }
  const std::string& Refusal() const { return refusal_; }

  bool RemountReadOnly() {
    return ::mount("tmpfs", mountPoint_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, options_.c_str()) == 0;
  }

  // Writes a file until the file system takes no more; true when it ended full.
  bool FillUp(const std::string& name) const {
    const int descriptor = ::open((mountPoint_ / name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (descriptor < 0) return false;
    const std::vector<char> block(4096, 'f');
    // Ever smaller writes, down to single bytes, so no room at all is left.
    for (std::size_t chunk = block.size(); chunk >= 1; chunk /= 2) {
      while (true) {
        const ssize_t written = ::write(descriptor, block.data(), chunk);
        if (written < 0 && errno == ENOSPC) break;
        if (written <= 0) {
          ::close(descriptor);
          return false;
        }
      }
    }
    ::close(descriptor);
    return true;
  }

 private:
  std::filesystem::path mountPoint_;
  std::string options_;
  std::string refusal_;
  bool mounted_ = false;
};

}  // namespace tarvin::testing

// The one place where the program's files reach the disk. The whole new content is written to
// a temporary file beside the target and renamed over it only when complete, so a failed save
// never destroys the old file and leaves no temporary file behind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace tarvin {

// Replaces target with exactly the given bytes. Where target is a symbolic link, the file it
// points to is replaced. An existing file keeps its permission bits.
// Throws EFCreateError, with the system's reason in Russian, when the target is a folder or the
// new file cannot be created, written, flushed or renamed over it (a full disk, a read-only
// one, a folder gone); EWriteError when the system takes no byte and gives no reason.
void WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

struct PendingFile {
  std::filesystem::path Path;
  std::span<const std::uint8_t> Bytes;
};

// Writes a batch of files the same way, with one flush to disk per file system instead of one per
// file. Every file is written out before the first is renamed, so a failure while writing
// replaces none of them.
void WriteFilesAtomically(std::span<const PendingFile> files);

// Reads a whole file; an absent file reads as nothing. Throws EStreamError when the file
// exists but cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path, bool* exists = nullptr);

}  // namespace tarvin

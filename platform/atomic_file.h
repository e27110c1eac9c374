// The one place where the program's files reach the disk. The whole new content is written to
// a temporary file beside the target and renamed over it only when complete, so a failed save
// never destroys the old file and leaves no temporary file behind. A device, a named pipe or a
// terminal is written as it stands, never replaced by a file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace tarvin {

// Replaces target with exactly the given bytes. Where target is a symbolic link, the file it
// points to is replaced. An existing file keeps its permission bits. Where target is, once links
// are followed, neither a regular file nor a folder (/dev/null, a named pipe, /dev/stdout on a
// pipe or a terminal), the bytes are written into it as it is, and it stays what it was.
// Throws EFCreateError, with the system's reason in Russian, when the target is a folder or the
// new file cannot be created, written, flushed or renamed over it (a full disk, a read-only
// one, a folder gone, a pipe whose reader left); EWriteError when the system takes no byte and
// gives no reason.
void WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

struct PendingFile {
  std::filesystem::path Path;
  std::span<const std::uint8_t> Bytes;
};

// Writes a batch of files the same way, with one flush to disk per file system instead of one per
// file. Every file is written out before the first is renamed, so a failure while writing
// replaces none of them; a target written as it stands gets its bytes after every temporary file
// is whole and before the first rename.
void WriteFilesAtomically(std::span<const PendingFile> files);

// Reads a whole file; an absent file reads as nothing. Throws EStreamError when the file
// exists but cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path, bool* exists = nullptr);

}  // namespace tarvin

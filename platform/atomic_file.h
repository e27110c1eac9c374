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
// Throws EFCreateError when the temporary file cannot be created (the reason is the system's
// description), EWriteError when writing, flushing or renaming fails.
void WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

// Reads a whole file; an absent file reads as nothing. Throws EStreamError when the file
// exists but cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path, bool* exists = nullptr);

}  // namespace tarvin

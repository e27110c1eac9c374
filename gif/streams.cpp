/*
 * Implements the little-endian word write and the two concrete streams. The memory stream appends
 * to a growing vector. The file stream opens its file with fopen in binary write mode and turns
 * every short write, failed flush or failed close into EWriteError.
 */
#include "gif/streams.h"

#include <cerrno>
#include <string>

#include "gif/little_endian.h"
#include "platform/errors.h"
#include "platform/system_error_text.h"

namespace tarvin {

void OutputStream::WriteWord(std::uint16_t value) {
  std::uint8_t bytes[sizeof value];
  StoreLittleEndian(bytes, value);
  WriteBuffer(bytes, sizeof bytes);
}

void MemoryStream::WriteBuffer(const std::uint8_t* data, std::size_t count) {
  bytes_.insert(bytes_.end(), data, data + count);
}

FileStream::FileStream(const std::filesystem::path& path) {
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) {
    throw EFCreateError(path.string(), CreateErrorText(errno));
  }
}

FileStream::~FileStream() {
  if (file_ != nullptr) std::fclose(file_);
}

void FileStream::WriteBuffer(const std::uint8_t* data, std::size_t count) {
  if (file_ == nullptr || std::fwrite(data, 1, count, file_) != count) throw EWriteError();
}

// Runs both the flush and the close even when the flush fails, and clears file_ before throwing so
// the destructor never closes the file a second time. Writes after Close throw.
void FileStream::Close() {
  if (file_ == nullptr) return;
  const bool flushed = std::fflush(file_) == 0;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!flushed || !closed) throw EWriteError();
}

}  // namespace tarvin

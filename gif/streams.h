// Sequential output streams with checked writes: a write is taken in full or fails with
// EWriteError ("Stream write error"). The GIF writer only ever appends; it never seeks or reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <vector>

namespace tarvin {

class OutputStream {
 public:
  OutputStream() = default;
  OutputStream(const OutputStream&) = delete;
  OutputStream& operator=(const OutputStream&) = delete;
  virtual ~OutputStream() = default;

  // Appends all of the bytes, or throws EWriteError.
  virtual void WriteBuffer(const std::uint8_t* data, std::size_t count) = 0;

  void WriteBuffer(std::span<const std::uint8_t> bytes) { WriteBuffer(bytes.data(), bytes.size()); }
  void WriteByte(std::uint8_t value) { WriteBuffer(&value, 1); }
  void WriteWord(std::uint16_t value);  // little-endian
};

// Collects everything written in memory.
class MemoryStream final : public OutputStream {
 public:
  void WriteBuffer(const std::uint8_t* data, std::size_t count) override;
  using OutputStream::WriteBuffer;

  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  std::vector<std::uint8_t> TakeBytes() { return std::move(bytes_); }
  void Reserve(std::size_t count) { bytes_.reserve(count); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Writes into an open file; every short write is an EWriteError. The file is created or
// emptied when the stream is made (a failure there throws EFCreateError with the system's reason).
class FileStream final : public OutputStream {
 public:
  explicit FileStream(const std::filesystem::path& path);
  ~FileStream() override;
  void WriteBuffer(const std::uint8_t* data, std::size_t count) override;
  using OutputStream::WriteBuffer;
  // Flushes and closes; a failure to flush is an EWriteError. The destructor closes silently.
  void Close();

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace tarvin

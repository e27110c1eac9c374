// Fuzz target for the readers of picture files: any bytes end in a picture within the limits,
// with as many bytes as its size says, or in a PictureFileError that names the file; never in a
// crash, another exception, or a buffer of the size a header claims beyond the limits.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "picture/files/picture_file.h"

namespace tarvin {
namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fwrite(what.data(), 1, what.size(), stderr);
  std::fputc('\n', stderr);
  std::abort();
}

void CheckPicture(const BackgroundPicture& picture) {
  if (picture.Width <= 0 || picture.Height <= 0 || picture.Width > BackgroundPicture::MaxSide ||
      picture.Height > BackgroundPicture::MaxSide ||
      static_cast<long long>(picture.Width) * picture.Height > BackgroundPicture::MaxPixels) {
    Fail("a picture beyond the limits: " + std::to_string(picture.Width) + " x " + std::to_string(picture.Height));
  }
  if (picture.Rgba.size() != static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height) * 4) {
    Fail("the pixels do not fill the picture");
  }
  if (picture.Name != "снимок.jpg") Fail("the picture lost its name");
}

}  // namespace
}  // namespace tarvin

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvin;
  try {
    CheckPicture(ReadPictureFile(std::span<const std::uint8_t>(data, size), "снимок.jpg"));
  } catch (const PictureFileError& error) {
    const std::string message = error.what();
    if (message.rfind("«снимок.jpg»: ", 0) != 0) Fail("a message that does not name the file: " + message);
  }
  return 0;
}

// What a save leaves at its target. Something that is no regular file (a device, a named pipe,
// /dev/stdout on a pipe) gets the bytes written into it and stays what it was; a regular file is
// replaced whole under any name its file system takes, keeps its permission bits, and leaves no
// temporary file beside it.
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/errors.h"
#include "support/scratch_folder.h"

namespace tarvin {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::ScratchFolder;

// More than a pipe holds at once, so the writer must wait for its reader and may be given
// partial writes.
std::vector<std::uint8_t> Payload() {
  std::vector<std::uint8_t> bytes(300 * 1024);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  return bytes;
}

// Everything that comes out of a descriptor until its last writer closes, read on a thread of
// its own as a program on the other end of a pipe would.
class Reader {
 public:
  // Opening a named pipe for reading waits for its writer, so the open is on the thread too.
  explicit Reader(std::function<int()> open)
      : thread_([this, open = std::move(open)] {
          const int descriptor = open();
          if (descriptor < 0) return;
          char buffer[4096];
          ssize_t got = 0;
          while ((got = ::read(descriptor, buffer, sizeof buffer)) > 0)
            received_.append(buffer, static_cast<std::size_t>(got));
          ::close(descriptor);
        }) {}

  std::string Received() {
    thread_.join();
    return received_;
  }

 private:
  std::string received_;
  std::jthread thread_;
};

struct Stand {
  fs::path Target;                    // what the save is given
  mode_t Type = 0;                    // the file type that must stand there afterwards
  dev_t Device = 0;                   // for a device, the one it must still be
  std::function<void()> AfterWrite;   // lets a reader see the end of what was written
  std::function<std::string()> Read;  // what reached the other end; null where nothing can be read back
  std::function<void()> Restore;
};

struct InPlaceCase {
  const char* Id;  // for the test's name
  const char* Name;
  // Puts the target in place in `folder`, or gives a reason to skip.
  std::function<std::string(const fs::path& folder, Stand& stand)> Make;
};

// The test's own null device: the system's /dev/null is never the target of a test.
std::string MakeNullDevice(const fs::path& folder, Stand& stand) {
  stand.Target = folder / "нуль";
  stand.Type = S_IFCHR;
  stand.Device = makedev(1, 3);
  if (::geteuid() != 0) return "making a device needs root";
  if (::mknod(stand.Target.c_str(), S_IFCHR | 0666, stand.Device) != 0) return "mknod was refused here";
  const int descriptor = ::open(stand.Target.c_str(), O_WRONLY | O_CLOEXEC);
  if (descriptor < 0) return "devices cannot be opened on this file system (nodev)";
  ::close(descriptor);
  return {};
}

std::string MakeNamedPipe(const fs::path& folder, Stand& stand, const fs::path& target) {
  const fs::path pipe = folder / "канал";
  if (::mkfifo(pipe.c_str(), 0600) != 0) return "mkfifo was refused here";
  stand.Target = target;
  stand.Type = S_IFIFO;
  auto reader = std::make_shared<Reader>([pipe] { return ::open(pipe.c_str(), O_RDONLY | O_CLOEXEC); });
  // Should the save never have opened the pipe (or have put a file in its place), opening it as
  // a writer once more lets the reader's open return; a handle that is neither reader nor writer
  // keeps hold of the pipe itself.
  const int held = ::open(pipe.c_str(), O_PATH | O_CLOEXEC);
  stand.AfterWrite = [held] {
    const std::string again = "/proc/self/fd/" + std::to_string(held);
    ::close(::open(again.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    ::close(held);
  };
  stand.Read = [reader] { return reader->Received(); };
  return {};
}

// Standard output on a pipe, as in `tarvin-cli -o /dev/stdout | программа`; /dev/stdout leads
// through /proc/self/fd/1 to "pipe:[…]", which names no file.
std::string MakeStandardOutputPipe(const fs::path&, Stand& stand) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return "no pipe";
  std::fflush(stdout);
  const int saved = ::dup(STDOUT_FILENO);
  ::dup2(ends[1], STDOUT_FILENO);
  ::close(ends[1]);
  stand.Target = "/dev/stdout";
  stand.Type = S_IFIFO;
  auto reader = std::make_shared<Reader>([read = ends[0]] { return read; });
  stand.AfterWrite = [saved] { ::dup2(saved, STDOUT_FILENO); };
  stand.Read = [reader] { return reader->Received(); };
  stand.Restore = [saved] {
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
  };
  return {};
}

const InPlaceCase InPlaceCases[] = {
    {"CharacterDevice", "a character device", MakeNullDevice},
    {"NamedPipe", "a named pipe",
     [](const fs::path& folder, Stand& stand) { return MakeNamedPipe(folder, stand, folder / "канал"); }},
    {"LinkToANamedPipe", "a link to a named pipe",
     [](const fs::path& folder, Stand& stand) {
       fs::create_symlink("канал", folder / "ссылка на канал");
       return MakeNamedPipe(folder, stand, folder / "ссылка на канал");
     }},
    {"StandardOutputOnAPipe", "standard output on a pipe", MakeStandardOutputPipe},
};

enum class Way { One, Batch };

class InPlaceSave : public ::testing::TestWithParam<std::tuple<std::size_t, Way>> {};

TEST_P(InPlaceSave, GetsTheBytesAndStaysWhatItWas) {
  const auto [index, way] = GetParam();
  const InPlaceCase& row = InPlaceCases[index];
  SCOPED_TRACE(row.Name);
  ScratchFolder folder;
  Stand stand;
  if (const std::string refusal = row.Make(folder.Path(), stand); !refusal.empty()) GTEST_SKIP() << refusal;
  const std::vector<std::string> namesBefore = folder.Names();
  const std::vector<std::uint8_t> bytes = Payload();
  const std::string expected(bytes.begin(), bytes.end());

  std::string failure;
  try {
    if (way == Way::One) {
      WriteFileAtomically(stand.Target, bytes);
    } else {
      // With a regular file beside it, as the year's twelve files are written.
      const std::vector<PendingFile> files = {{folder.Path() / "янв-2026.gif", bytes}, {stand.Target, bytes}};
      WriteFilesAtomically(files);
    }
  } catch (const std::exception& error) {
    failure = error.what();
  }
  // Looked at before standard output is given back; nothing is said until then, as it would go
  // down the pipe.
  struct stat status {};
  const int statResult = ::stat(stand.Target.c_str(), &status);
  if (stand.AfterWrite) stand.AfterWrite();
  const std::string received = stand.Read ? stand.Read() : expected;
  if (stand.Restore) stand.Restore();
  EXPECT_EQ(failure, "");
  EXPECT_TRUE(received == expected) << "the other end received " << received.size() << " bytes of " << expected.size();

  ASSERT_EQ(statResult, 0);
  EXPECT_EQ(status.st_mode & S_IFMT, stand.Type);
  if (stand.Type == S_IFCHR) {
    EXPECT_EQ(status.st_rdev, stand.Device);
  }
  std::vector<std::string> namesAfter = namesBefore;
  if (way == Way::Batch) {
    namesAfter.push_back("янв-2026.gif");
    std::sort(namesAfter.begin(), namesAfter.end());
    EXPECT_EQ(ReadBytes(folder.File("янв-2026.gif")), expected);
  }
  EXPECT_EQ(folder.Names(), namesAfter) << "no temporary file, nothing made beside it";
}

INSTANTIATE_TEST_SUITE_P(Targets, InPlaceSave,
                         ::testing::Combine(::testing::Range<std::size_t>(0, std::size(InPlaceCases)),
                                            ::testing::Values(Way::One, Way::Batch)),
                         [](const auto& test) {
                           return std::string(InPlaceCases[std::get<0>(test.param)].Id) +
                                  (std::get<1>(test.param) == Way::One ? "Alone" : "InABatch");
                         });

// A named pipe whose reader leaves without reading: the save fails with the system's reason, and
// the program goes on (no SIGPIPE ends it).
TEST(InPlaceSave, APipeWhoseReaderLeftFailsTheSave) {
  ScratchFolder folder;
  const fs::path pipe = folder.Path() / "канал";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const int held = ::open(pipe.c_str(), O_PATH | O_CLOEXEC);  // lets the reader go, whatever the save did
  std::thread reader([&pipe] { ::close(::open(pipe.c_str(), O_RDONLY | O_CLOEXEC)); });
  const std::vector<std::uint8_t> bytes = Payload();
  // The reader reads nothing, and the pipe holds less than the bytes: the save cannot complete.
  try {
    WriteFileAtomically(pipe, bytes);
    ADD_FAILURE() << "the save went through";
  } catch (const EFCreateError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot create file \"" + pipe.string() + "\". обрыв канала");
  }
  ::close(::open(("/proc/self/fd/" + std::to_string(held)).c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
  ::close(held);
  reader.join();
  struct stat status {};
  ASSERT_EQ(::stat(pipe.c_str(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"канал"});
}

// The longest name a file system takes (255 bytes), of Cyrillic letters, is saved; one byte more
// is refused with the system's reason and leaves nothing behind.
TEST(RegularFileSave, TakesEveryNameTheFileSystemTakes) {
  ScratchFolder folder;
  std::string longest;
  while (longest.size() + 2 <= 255 - 4) longest += "я";
  longest += std::string(255 - 4 - longest.size(), '_') + ".gif";
  ASSERT_EQ(longest.size(), 255u);
  const std::vector<std::uint8_t> bytes = Payload();

  WriteFileAtomically(testing::Utf8Path(folder.File(longest)), bytes);
  EXPECT_EQ(ReadBytes(folder.File(longest)), std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{longest});

  std::string tooLong = longest;
  tooLong.insert(tooLong.size() - 4, "_");  // 256 bytes
  const std::string shown = folder.File(tooLong);
  try {
    WriteFileAtomically(testing::Utf8Path(shown), bytes);
    ADD_FAILURE() << "a 256-byte name was taken";
  } catch (const EFCreateError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot create file \"" + shown + "\". слишком длинное имя");
  }
  EXPECT_EQ(folder.Names(), std::vector<std::string>{longest});
}

// Through a link, the file it points to is replaced and keeps its permission bits; the link stays.
TEST(RegularFileSave, ReplacesTheFileALinkPointsToAndKeepsItsMode) {
  ScratchFolder folder;
  const fs::path file = folder.Path() / "цвета.tvc";
  const fs::path link = folder.Path() / "ссылка.tvc";
  folder.Write("цвета.tvc", "старое");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink("цвета.tvc", link);
  const std::string text = "[colors]\r\n";
  WriteFileAtomically(link, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  EXPECT_EQ(ReadBytes(folder.File("цвета.tvc")), text);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"ссылка.tvc", "цвета.tvc"}));
}

}  // namespace
}  // namespace tarvin

// The system's reasons, as the person reads them after "Cannot create file "…". ".
#include "platform/system_error_text.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace tarvin {
namespace {

// Each row pairs an errno value with the text SystemErrorText gives and the text CreateErrorText
// gives when a new file is made. The two differ only for ENOENT: when creating, the reason is
// given as a missing folder. A code with no text of its own, such as 0, gets a generic text
// carrying its number.
TEST(SystemErrorText, TheErrorsAUserMeetsAreSaidInRussian) {
  struct Row {
    int Error;
    const char* Text;
    const char* Creating;  // for a new file
  };
  const Row rows[] = {
      {ENOENT, "нет такого файла или папки", "нет такой папки"},
      {EISDIR, "это папка", "это папка"},
      {EACCES, "нет прав доступа", "нет прав доступа"},
      {EPERM, "нет прав доступа", "нет прав доступа"},
      {EROFS, "диск только для чтения", "диск только для чтения"},
      {ENOSPC, "на диске нет места", "на диске нет места"},
      {ENOTDIR, "часть пути — не папка", "часть пути — не папка"},
      {EPIPE, "обрыв канала", "обрыв канала"},
      {0, "системная ошибка 0", "системная ошибка 0"},
  };
  for (const Row& row : rows) {
    // Labels a failure with the errno value, since every row reports from the same lines.
    SCOPED_TRACE(row.Error);
    EXPECT_EQ(SystemErrorText(row.Error), row.Text);
    EXPECT_EQ(CreateErrorText(row.Error), row.Creating);
  }
}

}  // namespace
}  // namespace tarvin

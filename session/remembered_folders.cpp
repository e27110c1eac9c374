/*
 * Wraps another set of dialogs so that each open or save dialog starts in a remembered folder. Run
 * tells the kind from FileKindOf, fills an empty start folder from FolderFor and asks the wrapped
 * dialogs. On an answer it passes the path to Remember, which keeps the parent folder both for
 * that kind and as the fallback for every kind.
 */
#include "session/remembered_folders.h"

#include <filesystem>

#include "platform/utf8_path.h"

namespace tarvin {

FileKind FileKindOf(const FileDialogOptions& options) {
  // A name suggested may hold spaces ("Февраль 2025.tvd"); patterns are parted by them.
  const bool patterns = options.FileName.starts_with("*.");
  // For "*.tvd *.tvc" only "*.tvd" is kept; a pattern without a space gives npos, so substr keeps
  // the whole of it.
  const std::string first = patterns ? options.FileName.substr(0, options.FileName.find(' ')) : options.FileName;
  const std::string extension = PathToUtf8(PathFromUtf8(first).extension());
  if (extension == ".tvc") return FileKind::Colors;
  if (extension == ".tvd") return FileKind::Marks;
  if (extension == ".ics") return FileKind::Calendar;
  if (extension == ".gif" || extension == ".png") return FileKind::Picture;
  if (extension == ".jpg") return FileKind::Background;
  return FileKind::Other;
}

std::string RememberedFolders::FolderFor(FileKind kind) const {
  const std::string& own = folders_.at(static_cast<std::size_t>(kind));
  // A kind never chosen has an empty slot and takes the last folder of any kind, which is itself
  // empty before the first answer.
  return own.empty() ? lastFolder_ : own;
}

void RememberedFolders::Remember(FileKind kind, const std::string& path) {
  std::error_code noWorkingFolder;
  std::filesystem::path whole = std::filesystem::absolute(PathFromUtf8(path), noWorkingFolder);
  // When the working folder cannot be found, the path is kept as given, so its parent may be
  // relative or empty.
  if (noWorkingFolder) whole = PathFromUtf8(path);
  RememberFolder(kind, PathToUtf8(whole.parent_path()));
}

void RememberedFolders::RememberFolder(FileKind kind, const std::string& folder) {
  folders_.at(static_cast<std::size_t>(kind)) = folder;
  lastFolder_ = folder;
}

std::optional<std::string> RememberedFolders::RunOpenDialog(const FileDialogOptions& options) {
  return Run(&UserDialogs::RunOpenDialog, options);
}

std::optional<std::string> RememberedFolders::RunSaveDialog(const FileDialogOptions& options) {
  return Run(&UserDialogs::RunSaveDialog, options);
}

std::optional<std::string> RememberedFolders::Run(Asking ask, const FileDialogOptions& options) {
  const FileKind kind = FileKindOf(options);
  FileDialogOptions started = options;
  if (started.Folder.empty()) started.Folder = FolderFor(kind);
  auto path = (dialogs_.*ask)(started);
  if (path) Remember(kind, *path);
  return path;
}

}  // namespace tarvin

#include "picture/save_picture.h"

#include "model/dialog_options.h"
#include "picture/output_formats.h"
#include "platform/atomic_file.h"
#include "platform/utf8_path.h"

namespace tarvin {
namespace {

using DialogOf = FileDialogOptions (*)(const std::string& fileName);

std::optional<std::string> SavePictureAs(const CalendarPicture& picture, const CalendarDate& pictured,
                                         const OutputFormat& format, DialogOf dialog, UserDialogs& dialogs) {
  // The conversion comes first, so that it fails before any dialog opens.
  const std::vector<std::uint8_t> bytes = format.Encode(picture, std::nullopt);
  auto path = dialogs.RunSaveDialog(dialog(SuggestedFileName(pictured.Year, pictured.Month, format)));
  if (!path) return path;
  path = WithExtension(*path, format.Extension);
  WriteFileAtomically(*path, bytes);
  return path;
}

}  // namespace

std::string WithExtension(const std::string& path, std::string_view extension) {
  if (PathFromUtf8(path).has_extension()) return path;
  return path + "." + std::string(extension);
}

std::optional<std::string> ExportPictureCommand(const CalendarPicture& picture, const CalendarDate& pictured,
                                                UserDialogs& dialogs) {
  return SavePictureAs(picture, pictured, GifFormat, SavePictureDialog1, dialogs);
}

std::optional<std::string> ExportPngCommand(const CalendarPicture& picture, const CalendarDate& pictured,
                                            UserDialogs& dialogs) {
  return SavePictureAs(picture, pictured, PngFormat, SavePngDialog, dialogs);
}

}  // namespace tarvin

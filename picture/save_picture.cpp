#include "picture/save_picture.h"

#include "model/dialog_options.h"
#include "picture/output_formats.h"
#include "platform/atomic_file.h"

namespace tarvin {
namespace {

using DialogOf = FileDialogOptions (*)(const std::string& fileName);

std::optional<std::string> SavePictureAs(const CalendarPicture& picture, const CalendarDate& pictured,
                                         const OutputFormat& format, DialogOf dialog, UserDialogs& dialogs) {
  // The conversion comes first, so that it fails before any dialog opens.
  const std::vector<std::uint8_t> bytes = format.Encode(picture, std::nullopt);
  const auto path = dialogs.RunSaveDialog(dialog(SuggestedFileName(pictured.Year, pictured.Month, format)));
  if (path) WriteFileAtomically(*path, bytes);
  return path;
}

}  // namespace

std::optional<std::string> ExportPictureCommand(const CalendarPicture& picture, const CalendarDate& pictured,
                                                UserDialogs& dialogs) {
  return SavePictureAs(picture, pictured, GifFormat, SavePictureDialog1, dialogs);
}

std::optional<std::string> ExportPngCommand(const CalendarPicture& picture, const CalendarDate& pictured,
                                            UserDialogs& dialogs) {
  return SavePictureAs(picture, pictured, PngFormat, SavePngDialog, dialogs);
}

}  // namespace tarvin

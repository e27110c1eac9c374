/*
 * Each export command hands its file's bytes, the composed month, its format and its dialog to
 * SavePictureAs, which suggests the month's file name, runs the save dialog, adds the extension
 * when the name has none and writes the bytes in one atomic step.
 */
#include "picture/save_picture.h"

#include "model/dialog_options.h"
#include "picture/output_formats.h"
#include "platform/atomic_file.h"
#include "platform/utf8_path.h"

namespace tarvin {
namespace {

using DialogOf = FileDialogOptions (*)(const std::string& fileName);

std::optional<std::string> SavePictureAs(const std::vector<std::uint8_t>& bytes, const CalendarDate& pictured,
                                         const OutputFormat& format, DialogOf dialog, UserDialogs& dialogs) {
  auto path = dialogs.RunSaveDialog(dialog(SuggestedFileName(pictured.Year, pictured.Month, format)));
  // Cancel returns the empty path at once, before anything is written.
  if (!path) return path;
  path = WithExtension(*path, format.Extension);
  WriteFileAtomically(*path, bytes);
  return path;
}

}  // namespace

std::string WithExtension(const std::string& path, std::string_view extension) {
  // Any extension counts, so a name already ending in some other extension stays as typed; only a
  // name with none, such as "march", gets "." and the format's extension.
  if (PathFromUtf8(path).has_extension()) return path;
  return path + "." + std::string(extension);
}

std::optional<std::string> ExportPictureCommand(const std::vector<std::uint8_t>& gif, const CalendarDate& pictured,
                                                UserDialogs& dialogs) {
  return SavePictureAs(gif, pictured, GifFormat, SavePictureDialog1, dialogs);
}

std::optional<std::string> ExportPngCommand(const std::vector<std::uint8_t>& png, const CalendarDate& pictured,
                                            UserDialogs& dialogs) {
  return SavePictureAs(png, pictured, PngFormat, SavePngDialog, dialogs);
}

std::optional<std::string> ExportJpegCommand(const std::vector<std::uint8_t>& jpeg, const CalendarDate& pictured,
                                             UserDialogs& dialogs) {
  return SavePictureAs(jpeg, pictured, *FindOutputFormat("jpeg"), SaveJpegDialog, dialogs);
}

}  // namespace tarvin

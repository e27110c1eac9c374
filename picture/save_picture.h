// "Сохранить GIF" and "Сохранить PNG...": the composed picture encoded first, whatever the person
// answers, then a save dialog that suggests the name of the month the picture shows, then the
// file written whole under the name as typed, with the format's extension added when the name has
// none. Cancel writes nothing. Each gives the path written, nothing after Cancel.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/calendar_date.h"
#include "model/environment.h"
#include "picture/calendar_picture.h"

namespace tarvin {

// The GIF the window saves, with the module's defaults, asked for in SavePictureDialog1.
// `pictured` is the month that was composed, which the grid may since have left. Throws
// EFCreateError or EWriteError when the file cannot be written; an old file of that name is then
// left as it was.
std::optional<std::string> ExportPictureCommand(const CalendarPicture& picture, const CalendarDate& pictured,
                                                UserDialogs& dialogs);

// The same as a PNG file with the picture's own colours, asked for in SavePngDialog.
std::optional<std::string> ExportPngCommand(const CalendarPicture& picture, const CalendarDate& pictured,
                                            UserDialogs& dialogs);

// `path` (UTF-8) with "." and `extension` added when its file name has no extension.
std::string WithExtension(const std::string& path, std::string_view extension);

}  // namespace tarvin

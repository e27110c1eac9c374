// "Сохранить GIF", "Сохранить PNG..." and "Сохранить JPEG...": the file already made from the composed picture, a save
// dialog that suggests the name of the month the picture shows, then the file written whole
// under the name as typed, with the format's extension added when the name has none. Cancel
// writes nothing. Each gives the path written, nothing after Cancel.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/calendar_date.h"
#include "model/environment.h"

namespace tarvin {

// The GIF's bytes, asked for in SavePictureDialog1. `pictured` is the month that was composed,
// which the grid may since have left. Throws EFCreateError or EWriteError when the file cannot
// be written; an old file of that name is then left as it was.
std::optional<std::string> ExportPictureCommand(const std::vector<std::uint8_t>& gif, const CalendarDate& pictured,
                                                UserDialogs& dialogs);

// The same for a PNG file's bytes, asked for in SavePngDialog.
std::optional<std::string> ExportPngCommand(const std::vector<std::uint8_t>& png, const CalendarDate& pictured,
                                            UserDialogs& dialogs);

// The same for a JPEG file's bytes, asked for in SaveJpegDialog.
std::optional<std::string> ExportJpegCommand(const std::vector<std::uint8_t>& jpeg, const CalendarDate& pictured,
                                             UserDialogs& dialogs);

// `path` (UTF-8) with "." and `extension` added when its file name has no extension.
std::string WithExtension(const std::string& path, std::string_view extension);

}  // namespace tarvin

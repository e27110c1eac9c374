// The colour report as a person reads it, in the preview window and wherever else it is shown:
// the colours the GIF changes, those the phone's display changes, then one count of every
// warning that follows and the warnings themselves.
#pragma once

#include <string>

#include "picture/gif_color_report.h"

namespace tarvin {

// Lines joined by "\n", no break after the last. "Предупреждений нет." only where nothing
// follows it: a pair already faint in the window is a warning too, and is counted.
std::string ColorReportText(const GifColorReport& report);

}  // namespace tarvin

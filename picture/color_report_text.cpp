/*
 * Turns a GifColorReport into the text a person reads. Changed colours are split by whether the
 * GIF stores them differently or only the display shows them differently. Each group gets a
 * heading with its count and one indented line per colour, followed by a combined count of
 * warnings and faint pairs and their lines.
 */
#include "picture/color_report_text.h"

#include <vector>

namespace tarvin {
namespace {

// Each line is appended piece by piece: GCC 12 at -O3 reports a false overlap (-Wrestrict) for
// a literal + a string.
void AppendLine(std::string& text, const std::string& line) {
  text += "  ";
  text += line;
  text += "\n";
}

void AppendHeading(std::string& text, const char* heading, std::size_t count) {
  text += heading;
  text += " (";
  text += std::to_string(count);
  text += "):\n";
}

}  // namespace

std::string ColorReportText(const GifColorReport& report) {
  std::vector<GifColor> inFile;
  std::vector<GifColor> onDisplay;
  // A colour whose Picture differs from Gif is changed in the file itself; one whose two values
  // are equal can only be changed by the display.
  for (const GifColor& color : report.Changes()) (color.Picture != color.Gif ? inFile : onDisplay).push_back(color);
  std::string text;
  if (inFile.empty()) {
    text += "GIF сохранит все цвета картинки как есть.\n";
  } else {
    AppendHeading(text, "Цвета, которые GIF сохранит иначе", inFile.size());
  }
  for (const GifColor& color : inFile) AppendLine(text, DescribeChange(color));
  if (!onDisplay.empty())
    AppendHeading(text, "Цвета, которые GIF сохранит, а экран телефона покажет иначе", onDisplay.size());
  for (const GifColor& color : onDisplay) AppendLine(text, DescribeChange(color));

  const std::size_t warnings = report.Warnings.size() + report.FaintInWindow.size();
  // This early return adds the closing sentence without a line break, so the text still ends
  // without "\n".
  if (warnings == 0) return text + "Предупреждений нет.";
  AppendHeading(text, "Предупреждения", warnings);
  for (const PairWarning& warning : report.Warnings) AppendLine(text, DescribeWarning(warning));
  for (const FaintPair& faint : report.FaintInWindow) AppendLine(text, DescribeFaintPair(faint));
  // Drops the "\n" of the last appended line. Warnings being nonzero means at least one AppendLine
  // ran, so a newline is there to remove.
  text.pop_back();
  return text;
}

}  // namespace tarvin

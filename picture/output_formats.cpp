/*
 * Looks formats up in the OutputFormats table by name, lists their names in table order, says
 * whether a format's file holds GIF table colours, and builds a month's file name.
 */
#include "picture/output_formats.h"

#include "model/calendar_date.h"
#include "model/month_names.h"

namespace tarvin {

// The match is exact: "jpg" finds nothing, as the JPEG row's name is "jpeg".
const OutputFormat* FindOutputFormat(std::string_view name) {
  for (const OutputFormat& format : OutputFormats) {
    if (format.Name == name) return &format;
  }
  return nullptr;
}

std::vector<std::string> OutputFormatNames() {
  std::vector<std::string> names;
  for (const OutputFormat& format : OutputFormats) names.emplace_back(format.Name);
  return names;
}

bool ReducesColors(const OutputFormat& format, const std::optional<GifReductionOptions>& reduction) {
  switch (format.Colors) {
    case FormatColors::GifTable: return true;
    case FormatColors::OwnUnlessReduced: return reduction.has_value();
    case FormatColors::Own: return false;
  }
  return false;
}

std::string SuggestedFileName(int year, int month, const OutputFormat& format) {
  return std::string(MonthAbbreviation(month)) + "-" + FourDigitYear(year) + "." + std::string(format.Extension);
}

}  // namespace tarvin

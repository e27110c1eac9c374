/*
 * Turns a phone preset, a ScreenSize or typed text into a PictureTarget, and reads and writes the
 * "W × H" form of a size. Typed text goes through ParseScreenSize, which splits at a size sign and
 * reads each side with Side, then through OfScreen(ScreenSize), where PictureLayout::ForScreen
 * decides whether the design fits. ScreenSizeRefusal runs that same path and keeps only the thrown
 * message.
 */
#include "picture/picture_target.h"

#include <array>
#include <charconv>

namespace tarvin {
namespace {

// The multiplication sign in UTF-8.
inline constexpr std::string_view TimesSign = "\u00D7";
// Tried in this order; the first sign that occurs in the text decides the split, so "176x220"
// never reaches the × check.
inline constexpr std::array<std::string_view, 3> SizeSigns = {"x", "X", TimesSign};
inline constexpr std::size_t MaxSideDigits = 5;

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::optional<int> Side(std::string_view text) {
  text = Trimmed(text);
  // More than five characters after trimming are refused before parsing, which also keeps the
  // value well inside int.
  if (text.empty() || text.size() > MaxSideDigits) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars accepts a leading minus, so a negative side is refused here; trailing non-digits
  // such as "220px" leave end short and are refused too.
  if (error != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

}  // namespace

PictureTarget PictureTarget::Of(const PhonePreset& preset) { return {preset.Name(), preset.Layout(), preset.Bits}; }

PictureTarget PictureTarget::OfScreen(const ScreenSize& size) {
  return {std::nullopt, PictureLayout::ForScreen(size.Width, size.Height), std::nullopt};
}

PictureTarget PictureTarget::OfScreen(std::string_view text) {
  const auto size = ParseScreenSize(text);
  if (!size) {
    throw ScreenSizeError("неверный размер экрана «" + std::string(text) + "»: нужно ШИРИНАxВЫСОТА, например 176x220");
  }
  return OfScreen(*size);
}

std::string ScreenSizeRefusal(const std::string& typed) {
  try {
    PictureTarget::OfScreen(std::string_view(typed));
    // An empty answer means the size is accepted; the target built is thrown away.
    return "";
  } catch (const ScreenSizeError& error) {
    return error.what();
  }
}

std::string ScreenSizeText(const ScreenSize& size) {
  return std::to_string(size.Width) + " " + std::string(TimesSign) + " " + std::to_string(size.Height);
}

std::optional<ScreenSize> ParseScreenSize(std::string_view text) {
  for (const std::string_view sign : SizeSigns) {
    // The split is at this sign's first occurrence: "176x220x3" leaves "220x3" as the height,
    // which Side refuses.
    const std::size_t at = text.find(sign);
    if (at == std::string_view::npos) continue;
    const auto width = Side(text.substr(0, at));
    const auto height = Side(text.substr(at + sign.size()));
    // A found sign with a bad side ends the search; no later sign is tried.
    if (!width || !height) return std::nullopt;
    return ScreenSize{*width, *height};
  }
  return std::nullopt;
}

std::optional<bool> TargetShowsFormat(const PictureTarget& target, std::string_view format) {
  if (!target.PresetName) return std::nullopt;
  const std::optional<PhonePreset> phone = FindPhone(*target.PresetName);
  if (!phone) return std::nullopt;
  return ShowsAsBackground(*phone, format);
}

}  // namespace tarvin

// What a picture is made for: a phone preset, or a screen of any size whose display is not known.
// One value travels from tarvin-cli's --phone or --screen, the window's menu "Телефон" and its
// settings file to the file written; "W × H" is read and written here only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/environment.h"
#include "picture/phone_presets.h"
#include "picture/picture_layout.h"

namespace tarvin {

struct PictureTarget {
  // The preset's whole name, "Sony Ericsson K700"; none for a size given by hand.
  std::optional<std::string> PresetName = DefaultPhone().Name();
  PictureLayout Layout = PictureLayout::T300();
  // The colours the phone's display shows; none known for a size given by hand.
  std::optional<DisplayBits> Display = DefaultPhone().Bits;

  // With no phone named: the T300 and its display, as a value-initialised target is.
  static PictureTarget Default() { return {}; }
  static PictureTarget Of(const PhonePreset& preset);
  // Throws ScreenSizeError for a size the design does not fit or allows.
  static PictureTarget OfScreen(const ScreenSize& size);
  // The same from "176x220", "176×220" or "176 × 220"; a text that is no size throws
  // ScreenSizeError too, saying what is wanted.
  static PictureTarget OfScreen(std::string_view text);

  ScreenSize Screen() const { return {Layout.Width, Layout.Height}; }
  // The T300 as no phone named means it.
  bool IsDefault() const { return *this == Default(); }

  friend bool operator==(const PictureTarget&, const PictureTarget&) = default;
};

// Whether the target's phone shows a file of that format as its background (ShowsAsBackground);
// nothing for a size given by hand or a phone whose formats are not known.
std::optional<bool> TargetShowsFormat(const PictureTarget& target, std::string_view format);

// Why a size as typed cannot be a target's (the message PictureTarget::OfScreen throws); empty
// when it can.
std::string ScreenSizeRefusal(const std::string& typed);

// "176 × 220", as every text of the program writes a size.
std::string ScreenSizeText(const ScreenSize& size);

// Width and height parted by "x", "X" or "×", spaces allowed around the sign; each side one to
// five digits. Nothing for any other text; whether the design allows the size is not judged here.
std::optional<ScreenSize> ParseScreenSize(std::string_view text);

}  // namespace tarvin

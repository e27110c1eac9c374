// The phone the window composes for: a preset, or a screen of any size with no display known,
// and the one setting the window keeps between runs, which names it. The store is an INI file
// whose place is chosen at start, so tests keep theirs in a scratch folder.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "model/environment.h"
#include "picture/phone_presets.h"
#include "picture/picture_layout.h"

namespace tarvin {

struct PhoneChoice {
  std::optional<PhonePreset> Preset;  // none for a size given through "Другой размер..."
  PictureLayout Layout = PictureLayout::T300();

  static PhoneChoice Default() { return Of(DefaultPhone()); }
  static PhoneChoice Of(const PhonePreset& preset) { return {preset, preset.Layout()}; }
  // Throws ScreenSizeError for a size the design does not fit or allows.
  static PhoneChoice OfScreen(const ScreenSize& size) { return {std::nullopt, PictureLayout::ForScreen(size.Width, size.Height)}; }

  ScreenSize Screen() const { return {Layout.Width, Layout.Height}; }
  // The colours the phone's display shows; none known for a size given by hand.
  std::optional<DisplayBits> Display() const;
};

class PhoneSetting {
 public:
  // The store in the file `iniFile`, created on the first choice.
  explicit PhoneSetting(QString iniFile) : file_(std::move(iniFile)) {}

  // The user's own file, in the configuration folder of the desktop ($XDG_CONFIG_HOME/tarvin).
  static QString UserFile();

  // What was chosen last; the default phone when nothing was, or what the file holds names no
  // preset and no size the design allows.
  PhoneChoice Load() const;
  void Save(const PhoneChoice& choice);

 private:
  QString file_;
};

}  // namespace tarvin

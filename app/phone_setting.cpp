/*
 * Keeps the chosen picture target in an INI file under one of two keys, a preset's name or a
 * screen size as text. Save writes exactly one of them, and Load reads the preset key first and
 * falls back to the size.
 */
#include "app/phone_setting.h"

#include <QSettings>
#include <QStandardPaths>

namespace tarvin {
namespace {

// A preset is kept by its whole name ("Sony Ericsson K700"); a size given by hand as "176 × 220".
inline constexpr auto PhoneKey = "phone/preset";
inline constexpr auto ScreenKey = "phone/screen";

// A size text the parser refuses with ScreenSizeError gives the default target, so a bad file
// never fails the load.
PictureTarget ScreenTarget(const QString& text) {
  try {
    return PictureTarget::OfScreen(text.toStdString());
  } catch (const ScreenSizeError&) {
    return PictureTarget::Default();
  }
}

}  // namespace

QString PhoneSetting::UserFile() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/tarvin/tarvin.ini");
}

PictureTarget PhoneSetting::Load() const {
  const QSettings store(file_, QSettings::IniFormat);
  const QString name = store.value(QString::fromLatin1(PhoneKey)).toString();
  if (!name.isEmpty()) {
    if (const auto preset = FindPhone(name.toStdString())) return PictureTarget::Of(*preset);
    // A preset name that FindPhone no longer knows gives the default; it does not fall back to a
    // saved size.
    return PictureTarget::Default();
  }
  return ScreenTarget(store.value(QString::fromLatin1(ScreenKey)).toString());
}

void PhoneSetting::Save(const PictureTarget& target) {
  QSettings store(file_, QSettings::IniFormat);
  // Both keys are removed first so only one remains; a stale preset key would hide a size saved
  // later, since Load reads it first.
  store.remove(QString::fromLatin1(PhoneKey));
  store.remove(QString::fromLatin1(ScreenKey));
  if (target.PresetName) {
    store.setValue(QString::fromLatin1(PhoneKey), QString::fromStdString(*target.PresetName));
  } else {
    store.setValue(QString::fromLatin1(ScreenKey), QString::fromStdString(ScreenSizeText(target.Screen())));
  }
  store.sync();
}

}  // namespace tarvin

#include "app/phone_setting.h"

#include <QSettings>
#include <QStandardPaths>

namespace tarvin {
namespace {

// A preset is kept by its whole name ("Sony Ericsson K700"); a size given by hand as "176x220".
inline constexpr auto PhoneKey = "phone/preset";
inline constexpr auto ScreenKey = "phone/screen";

std::optional<PhoneChoice> ScreenChoice(const QString& text) {
  const QStringList sides = text.split(QLatin1Char('x'));
  if (sides.size() != 2) return std::nullopt;
  bool widthRead = false;
  bool heightRead = false;
  const ScreenSize size{sides[0].toInt(&widthRead), sides[1].toInt(&heightRead)};
  if (!widthRead || !heightRead) return std::nullopt;
  try {
    return PhoneChoice::OfScreen(size);
  } catch (const ScreenSizeError&) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<DisplayBits> PhoneChoice::Display() const {
  if (!Preset) return std::nullopt;
  return Preset->Bits;
}

QString PhoneSetting::UserFile() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/tarvin/tarvin.ini");
}

PhoneChoice PhoneSetting::Load() const {
  const QSettings store(file_, QSettings::IniFormat);
  const QString name = store.value(QString::fromLatin1(PhoneKey)).toString();
  if (!name.isEmpty()) {
    if (const auto preset = FindPhone(name.toStdString())) return PhoneChoice::Of(*preset);
    return PhoneChoice::Default();
  }
  return ScreenChoice(store.value(QString::fromLatin1(ScreenKey)).toString()).value_or(PhoneChoice::Default());
}

void PhoneSetting::Save(const PhoneChoice& choice) {
  QSettings store(file_, QSettings::IniFormat);
  store.remove(QString::fromLatin1(PhoneKey));
  store.remove(QString::fromLatin1(ScreenKey));
  if (choice.Preset) {
    store.setValue(QString::fromLatin1(PhoneKey), QString::fromStdString(choice.Preset->Name()));
  } else {
    store.setValue(QString::fromLatin1(ScreenKey), QStringLiteral("%1x%2").arg(choice.Layout.Width).arg(choice.Layout.Height));
  }
  store.sync();
}

}  // namespace tarvin

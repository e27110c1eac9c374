/*
 * Reads and writes one key at a time of an INI file through QSettings, opening it anew on each
 * call; a missing key reads back as an empty string, so writing an empty value removes the key.
 */
#include "app/ini_settings_store.h"

#include <QSettings>
#include <QStandardPaths>

namespace tarvin {

QString IniSettingsStore::UserFile() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/tarvin/tarvin.ini");
}

std::string IniSettingsStore::Read(const std::string& key) const {
  const QSettings store(file_, QSettings::IniFormat);
  return store.value(QString::fromStdString(key)).toString().toStdString();
}

void IniSettingsStore::Write(const std::string& key, const std::string& value) {
  QSettings store(file_, QSettings::IniFormat);
  if (value.empty()) {
    store.remove(QString::fromStdString(key));
  } else {
    store.setValue(QString::fromStdString(key), QString::fromStdString(value));
  }
  store.sync();
}

}  // namespace tarvin

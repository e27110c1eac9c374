// The settings the window keeps between runs, in an INI file whose place is chosen at start, so
// tests keep theirs in a scratch folder.
#pragma once

#include <QString>

#include "session/settings_store.h"

namespace tarvin {

class IniSettingsStore final : public SettingsStore {
 public:
  // The store in the file `iniFile`, created on the first write.
  explicit IniSettingsStore(QString iniFile) : file_(std::move(iniFile)) {}

  // The user's own file, in the configuration folder of the desktop ($XDG_CONFIG_HOME/tarvin).
  static QString UserFile();

  std::string Read(const std::string& key) const override;
  void Write(const std::string& key, const std::string& value) override;

 private:
  QString file_;
};

}  // namespace tarvin

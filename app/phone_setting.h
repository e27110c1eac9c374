// The one setting the window keeps between runs: the target its pictures are made for. The store
// is an INI file whose place is chosen at start, so tests keep theirs in a scratch folder.
#pragma once

#include <QString>

#include "picture/picture_target.h"

namespace tarvin {

class PhoneSetting {
 public:
  // The store in the file `iniFile`, created on the first choice.
  explicit PhoneSetting(QString iniFile) : file_(std::move(iniFile)) {}

  // The user's own file, in the configuration folder of the desktop ($XDG_CONFIG_HOME/tarvin).
  static QString UserFile();

  // What was chosen last; the default target when nothing was, or what the file holds names no
  // preset and no size the design allows.
  PictureTarget Load() const;
  void Save(const PictureTarget& target);

 private:
  QString file_;
};

}  // namespace tarvin

// Where a front end keeps the few settings that outlast a run (the window's tarvin.ini): short
// texts under keys such as "phone/preset". What is kept, and how it is read back, is the core's.
#pragma once

#include <string>

namespace tarvin {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // The text kept under `key`; empty when nothing is.
  virtual std::string Read(const std::string& key) const = 0;
  // Keeps `value` under `key`; an empty value removes the key.
  virtual void Write(const std::string& key, const std::string& value) = 0;
};

}  // namespace tarvin

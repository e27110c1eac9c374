// A read of files a command has asked for, split so that a front end can run the slow part off
// its user-interface thread: Run reads (on any thread, touching nothing of the session), Cancel
// asks it to stop (from any thread), and Apply hands what was read to the command that asked for
// it, on the user-interface thread, once Run has returned.
#pragma once

#include <string>

namespace tarvin {

class SessionRead {
 public:
  virtual ~SessionRead() = default;
  // What the front end's progress notice says meanwhile: "Чтение календаря «дни.ics»...".
  virtual const std::string& ProgressText() const = 0;
  virtual void Run() = 0;
  virtual void Cancel() = 0;
  // Once, on the user-interface thread, after Run has returned (also after a cancel).
  virtual void Apply() = 0;
};

}  // namespace tarvin

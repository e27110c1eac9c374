// What one import may still spend: the stop signal of the caller and the file's count of rule
// steps. Every loop of the reader asks it before going on.
#pragma once

#include <string>

#include "dates/ics_errors.h"
#include "dates/ics_limits.h"
#include "platform/stop_signal.h"

namespace tarvin {

class ImportBudget {
 public:
  ImportBudget(std::string path, const IcsLimits& limits, StopSignal stop);

  const IcsLimits& Limits() const { return limits_; }
  // Throws IcsCancelled when the caller asked to stop.
  void CheckStop() const;
  // `cost` more steps of a rule; false once the file's share is used up.
  bool TakeIterations(long cost) {
    iterations_ += cost;
    return iterations_ <= limits_.MaxIterationsPerFile;
  }
  // Whether the next step of any rule would find the file's share used up.
  bool Exhausted() const { return iterations_ >= limits_.MaxIterationsPerFile; }

 private:
  std::string path_;
  IcsLimits limits_;
  StopSignal stop_;
  long iterations_ = 0;
};

}  // namespace tarvin

/*
 * Holds one import's limits, stop signal and rule steps spent; CheckStop throws IcsCancelled
 * naming the file.
 */
#include "dates/ics_budget.h"

#include "dates/ics_errors.h"

namespace tarvin {

ImportBudget::ImportBudget(std::string path, const IcsLimits& limits, StopSignal stop)
    : path_(std::move(path)), limits_(limits), stop_(std::move(stop)) {}

void ImportBudget::CheckStop() const {
  if (stop_.Requested()) throw IcsCancelled(path_);
}

}  // namespace tarvin

// Today's date from the machine's clock, in its local time zone.
#pragma once

#include "model/environment.h"

namespace tarvin {

class SystemClock final : public Clock {
 public:
  CalendarDate Today() const override;
};

}  // namespace tarvin

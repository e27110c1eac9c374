// Today's local date and the month names of the user's locale (LC_TIME from the environment),
// as the window and the renderer show them. Names come in the nominative, standalone form
// ("Январь", "янв"); a locale whose text is not UTF-8 falls back to the C locale's names.
#pragma once

#include "model/environment.h"

namespace tarvin {

class SystemDateLocale final : public DateLocale {
 public:
  SystemDateLocale();
  ~SystemDateLocale() override;
  SystemDateLocale(const SystemDateLocale&) = delete;
  SystemDateLocale& operator=(const SystemDateLocale&) = delete;

  CalendarDate Today() const override;
  std::string LongMonthName(int month) const override;
  std::string ShortMonthName(int month) const override;

 private:
  void* locale_ = nullptr;  // the locale_t of the user's LC_TIME
};

}  // namespace tarvin

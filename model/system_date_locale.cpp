/*
 * Gives the user's local date and month names through a POSIX locale object that the constructor
 * opens once and the destructor frees. The month-name lookups read it through Item, and an
 * unopened locale yields empty names rather than a failure.
 */
#include "model/system_date_locale.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>
#include <ctime>

namespace tarvin {
namespace {

locale_t AsLocale(void* handle) { return static_cast<locale_t>(handle); }

// The user's time locale if its text is UTF-8, else the C locale.
locale_t OpenUserLocale() {
  // Only time and character-type categories are taken from the environment. A non-UTF-8 user
  // locale is freed and replaced by "C", so returned names are always UTF-8 or plain ASCII text.
  locale_t user = ::newlocale(LC_TIME_MASK | LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  if (user != static_cast<locale_t>(nullptr)) {
    const char* codeset = ::nl_langinfo_l(CODESET, user);
    if (codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "ANSI_X3.4-1968") == 0)) {
      return user;
    }
    ::freelocale(user);
  }
  return ::newlocale(LC_TIME_MASK | LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
}

// A null handle, left when even the "C" locale cannot be opened, gives an empty string.
std::string Item(void* handle, nl_item item) {
  const char* text = handle != nullptr ? ::nl_langinfo_l(item, AsLocale(handle)) : nullptr;
  return text != nullptr ? std::string(text) : std::string();
}

}  // namespace

SystemDateLocale::SystemDateLocale() : locale_(OpenUserLocale()) {}

SystemDateLocale::~SystemDateLocale() {
  if (locale_ != nullptr) ::freelocale(AsLocale(locale_));
}

CalendarDate SystemDateLocale::Today() const {
  const std::time_t now = std::time(nullptr);
  // tm_year counts from 1900 and tm_mon from 0, hence the offsets below.
  std::tm local{};
  ::localtime_r(&now, &local);
  return CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// ALTMON_1 onward are the standalone forms, so month 1 reads item ALTMON_1 + 0.
std::string SystemDateLocale::LongMonthName(int month) const {
  return Item(locale_, static_cast<nl_item>(ALTMON_1 + month - 1));
}

std::string SystemDateLocale::ShortMonthName(int month) const {
  return Item(locale_, static_cast<nl_item>(_NL_ABALTMON_1 + month - 1));
}

}  // namespace tarvin

#include "tavix/TimeHelper.h"

#include <chrono>
#include <clocale>
#include <cstdio>
#include <ctime>
#include <locale.h>

namespace Tavi {

namespace {

// Month names stay English whatever locale the client has set.
locale_t classicLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

}  // namespace

int64_t TimeHelper::nowInMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string TimeHelper::getTimestamp(bool withZone) {
  // One clock reading for both the seconds and the milliseconds, so a second
  // boundary between two readings cannot put the stamp a second behind.
  const int64_t epochMilliseconds = nowInMilliseconds();
  const std::time_t now = static_cast<std::time_t>(epochMilliseconds / 1000);
  const int64_t milliseconds = epochMilliseconds % 1000;
  std::tm local{};
  localtime_r(&now, &local);

  char text[128];
  size_t length = strftime_l(text, sizeof text, "%b %d %H:%M:%S", &local, classicLocale());
  length += static_cast<size_t>(std::snprintf(text + length, sizeof text - length, ".%03d",
                                              static_cast<int>(milliseconds)));
  length += strftime_l(text + length, sizeof text - length, " %Y", &local, classicLocale());
  std::string stamp(text, length);
  if (withZone) {
    stamp += " TZ=";
    if (local.tm_zone != nullptr) stamp += local.tm_zone;
  }
  return stamp;
}

}  // namespace Tavi

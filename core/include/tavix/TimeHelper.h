#pragma once
// Time stamps of log lines and a millisecond wall clock. Class-wide only.

#include <cstdint>
#include <string>

namespace Tavi {

class TimeHelper {
 public:
  TimeHelper() = delete;

  // Milliseconds since the Unix epoch, by the wall clock.
  static int64_t nowInMilliseconds();
  // "Mar 05 14:03:07.042 2024", with " TZ=<zone>" appended when withZone is
  // true; always in English, whatever the process locale.
  static std::string getTimestamp(bool withZone);
};

}  // namespace Tavi

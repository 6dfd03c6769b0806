#pragma once
// The one log of prefly: class-wide state only. Each record is echoed on standard
// output while silentMode is false (followed by an empty line) and appended to
// "<home>/.prefly.log" by its own open, write and close. DEBUG records exist only
// while debugMode is true. Nothing here fails towards its caller.
#include <ctime>
#include <string>
#include <string_view>

#include "commons/ErrorInfo.h"

namespace prefly {

class Logger {
 public:
  Logger() = delete;

  static void debug(std::string_view message);
  static void info(std::string_view message);
  static void warning(std::string_view message);
  static void error(const ErrorInfo& error);
  // The record's message is text, " | " and the error's message.
  static void error(std::string_view text, const ErrorInfo& error);

  // Local time, ISO-8601: seconds only when seconds or milliseconds are not zero,
  // milliseconds only when not zero (2024-03-07T09:41, 2024-03-07T09:41:05.120).
  static std::string getTimestamp();
  // The timestamp rule applied to a given local time.
  static std::string formatTimestamp(const std::tm& local, int milliseconds);
  static void log(std::string_view record);
  // The one way the console echo is switched: the options, the parser's errors
  // and the commands that must be heard all come through here.
  static void setSilentMode(bool silent);
  static bool isSilentMode() { return silentMode; }

  // The run number, drawn once per run in 0..999999.
  static int sessionId();

  static inline bool debugMode = false;

 private:
  static inline bool silentMode = true;
};

}  // namespace prefly

#pragma once
// The one console log of the Tavi libraries: levelled, time-stamped lines on
// standard output. Class-wide state only; output stays off until the client
// sets LoggerOutputEnabled, and the minimum level is INFO until it changes
// LogLevel. Any thread may log; each line is written whole.

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <string>

namespace Tavi {

enum Level : int32_t {
  TRACE = 0,
  DEBUG = 1,
  INFO = 3,
  WARN = 4,
  ERROR = 5,
  FATAL = 6,
};

class Logger {
 public:
  Logger() = delete;

  // Settings the client assigns directly, before its threads start logging.
  static std::atomic<bool> LoggerOutputEnabled;
  static std::atomic<int32_t> LogLevel;
  static std::atomic<bool> DisplayThread;
  static std::atomic<bool> DisplayTimezone;
  // Lines written since the last flush; every eighth line flushes.
  static std::atomic<uint32_t> counter;
  // What format() hands out while output is off.
  static const std::string empty;

  static bool canLog(Level level);
  static std::string getLogLevel(Level level);

  // printf-style writers; a message longer than 8191 characters is cut.
  static void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void info(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void error(const char* format, ...) __attribute__((format(printf, 1, 2)));

  // The text is the whole message, written uncut and never read as a format.
  static void trace(const std::string& message);
  static void debug(const std::string& message);
  static void info(const std::string& message);
  static void warning(const std::string& message);
  static void error(const std::string& message);

  // The only way to write a FATAL line.
  static void log(Level level, const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Formats without writing; empty while output is off, whatever the level.
  static std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));

  static void outputMessage(Level level, const char* format, va_list arguments)
      __attribute__((format(printf, 2, 0)));
  static void outputMessage(Level level, const std::string& message);

  // Flushes standard output and standard error; takes no lock.
  static void flush();
};

}  // namespace Tavi

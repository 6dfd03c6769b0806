/*
 * Builds log records and sends them to standard output and to a file in the home folder. The level
 * methods add a line feed and the common prefix through makeRecord, then all pass through log,
 * which alone decides on the echo and the file. The two mode flags are plain static members
 * without locking, and a change to them affects each later record of the run.
 */
#include "commons/Logger.h"

#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <exception>
#include <random>

#include "utils/FileSystemHelper.h"

namespace prefly {

namespace {

const char* const kLogFileName = ".prefly.log";
const char* const kThreadName = "main";

// Records are filled by concatenation, never through a format string, so a
// message holding "%" stays as it is.
std::string makeRecord(std::string_view level, std::string_view body) {
  // The result reads like "2024-03-07T09:41:05.120 - (4711) INFO [main] text".
  std::string record = Logger::getTimestamp();
  record += " - (";
  record += std::to_string(Logger::sessionId());
  record += ") ";
  record += level;
  record += " [";
  record += kThreadName;
  record += "] ";
  record += body;
  return record;
}

// Gives "->class.operation(): message", then a blank and a line feed. The line feed is added here,
// so error records do not go through withLineFeed.
std::string errorRecord(std::string_view message, const ErrorInfo& error) {
  std::string body = "->" + error.className + "." + error.operation + "(): ";
  body += message;
  body += " \n";
  return makeRecord("ERROR", body);
}

// This line feed ends the record itself; the echo in log adds another, which makes the empty line
// between records on the screen.
std::string withLineFeed(std::string_view message) {
  std::string body(message);
  body += '\n';
  return body;
}

}  // namespace

int Logger::sessionId() {
  // A static local is initialised once, so the lambda runs on the first call and later records
  // carry the same number.
  static const int id = [] {
    std::uniform_int_distribution<int> range(0, 999999);
    // Both opening the random device and drawing from it can throw, so both stay inside the try.
    try {
      std::random_device device;
      return range(device);
    } catch (const std::exception&) {
      // No entropy source: the clock still tells runs apart.
      std::minstd_rand clock(static_cast<unsigned>(std::time(nullptr)) ^ static_cast<unsigned>(::getpid()));
      return range(clock);
    }
  }();
  return id;
}

void Logger::debug(std::string_view message) {
  if (!debugMode) return;
  log(makeRecord("DEBUG", withLineFeed(message)));
}

void Logger::info(std::string_view message) { log(makeRecord("INFO", withLineFeed(message))); }

void Logger::warning(std::string_view message) { log(makeRecord("WARN", withLineFeed(message))); }

void Logger::error(const ErrorInfo& error) { log(errorRecord(error.message.value_or("null"), error)); }

void Logger::error(std::string_view text, const ErrorInfo& error) {
  std::string message(text);
  message += " | ";
  message += error.message.value_or("null");
  log(errorRecord(message, error));
}

std::string Logger::getTimestamp() {
  timeval now{};
  gettimeofday(&now, nullptr);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  // Integer division cuts microseconds down: 120999 gives 120, and anything under 1000 gives 0,
  // which drops the fraction from the text.
  return formatTimestamp(local, static_cast<int>(now.tv_usec / 1000));
}

std::string Logger::formatTimestamp(const std::tm& local, int millis) {
  char text[64];
  int length = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                             local.tm_mday, local.tm_hour, local.tm_min);
  // Milliseconds force the seconds out even when these are zero: 09:41 with 120 ms becomes
  // 09:41:00.120, since a fraction straight after the minutes would be misread.
  if (local.tm_sec != 0 || millis != 0)
    length += std::snprintf(text + length, sizeof text - length, ":%02d", local.tm_sec);
  if (millis != 0) std::snprintf(text + length, sizeof text - length, ".%03d", millis);
  return text;
}

void Logger::log(std::string_view record) {
  // Silent mode stops only the echo; the record still goes on to the file.
  if (!silentMode) {
    std::fwrite(record.data(), 1, record.size(), stdout);
    std::fputc('\n', stdout);
    // Flushed per record, so the echo is not left in the buffer if the run ends abruptly.
    std::fflush(stdout);
  }
  const auto home = FileSystemHelper::getHome();
  if (!home) {
    // Never write below a relative folder; say so once per run.
    static bool reported = false;
    if (!reported) {
      std::fputs("Failed to write file :no home folder for .prefly.log\n", stderr);
      reported = true;
    }
    return;
  }
  // The outcome is not passed on, so a command carries on even when its record could not be saved.
  FileSystemHelper::appendToFile(*home, kLogFileName, record);
}

void Logger::setSilentMode(bool silent) { silentMode = silent; }

}  // namespace prefly

#include "tavix/Logger.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <vector>

#include "LevelCheck.h"
#include "tavix/TimeHelper.h"

namespace Tavi {

std::atomic<bool> Logger::LoggerOutputEnabled{false};
std::atomic<int32_t> Logger::LogLevel{INFO};
std::atomic<bool> Logger::DisplayThread{false};
std::atomic<bool> Logger::DisplayTimezone{false};
std::atomic<uint32_t> Logger::counter{0};
const std::string Logger::empty;

namespace {

constexpr size_t formatBufferSize = 8192;

// A function-local static is built on first use, so logging from static initialisers in other
// source files also finds a mutex.
std::mutex& loggerMutex() {
  // Never destroyed, so threads still logging at exit find it alive.
  static std::mutex* mutex = new std::mutex;
  return *mutex;
}

const char* labelOf(int32_t level) {
  switch (level) {
    case TRACE: return "TRACE";
    case DEBUG: return "DEBUG";
    case INFO: return "INFO ";
    case WARN: return "WARN ";
    case ERROR: return "ERROR";
    case FATAL: return "FATAL";
    default: return "";
  }
}

std::string formatArguments(const char* format, va_list arguments) __attribute__((format(printf, 1, 0)));
std::string formatArguments(const char* format, va_list arguments) {
  std::vector<char> buffer(formatBufferSize);
  const int length = std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
  // A negative result is a formatting error and is treated like empty text.
  if (length <= 0) return {};
  // vsnprintf returns the untruncated length, which may exceed the buffer. A text of 10000
  // characters returns 10000 but is cut to 8191, leaving room for the terminating null.
  const size_t kept = static_cast<size_t>(length) < buffer.size() ? static_cast<size_t>(length) : buffer.size() - 1;
  return std::string(buffer.data(), kept);
}

}  // namespace

bool Logger::canLog(Level level) { return levelEnabled(level); }

std::string Logger::getLogLevel(Level level) { return labelOf(level); }

// Generates the printf-style and string overloads for one level. The early return comes before
// va_start, so a suppressed message costs no formatting.
#define TAVI_LOGGER_WRITER(operation, level)                   \
  void Logger::operation(const char* format, ...) {            \
    if (!canLog(level)) return;                                \
    va_list arguments;                                         \
    va_start(arguments, format);                               \
    outputMessage(level, format, arguments);                   \
    va_end(arguments);                                         \
  }                                                            \
  void Logger::operation(const std::string& message) { outputMessage(level, message); }

void Logger::trace(const char* format, ...) {
  if (!canLog(TRACE)) return;
  va_list arguments;
  va_start(arguments, format);
  outputMessage(TRACE, format, arguments);
  va_end(arguments);
  // A trace line reaches the terminal at once.
  flush();
}

void Logger::trace(const std::string& message) { outputMessage(TRACE, message); }

TAVI_LOGGER_WRITER(debug, DEBUG)
TAVI_LOGGER_WRITER(info, INFO)
TAVI_LOGGER_WRITER(warning, WARN)
TAVI_LOGGER_WRITER(error, ERROR)
#undef TAVI_LOGGER_WRITER

void Logger::log(Level level, const char* format, ...) {
  if (!canLog(level)) return;
  va_list arguments;
  va_start(arguments, format);
  outputMessage(level, format, arguments);
  va_end(arguments);
}

std::string Logger::format(const char* format, ...) {
  // Depends only on the output switch, not on the level; with output off the result is empty, so
  // the text is no use outside logging.
  if (!LoggerOutputEnabled.load(std::memory_order_relaxed)) return empty;
  va_list arguments;
  va_start(arguments, format);
  std::string text = formatArguments(format, arguments);
  va_end(arguments);
  return text;
}

void Logger::outputMessage(Level level, const char* format, va_list arguments) {
  if (!canLog(level)) return;
  outputMessage(level, formatArguments(format, arguments));
}

void Logger::outputMessage(Level level, const std::string& message) {
  if (!canLog(level)) return;
  // Held from building to writing, so lines from different threads cannot mix and the timestamps
  // follow the order of output.
  std::lock_guard<std::mutex> lock(loggerMutex());
  std::string line = labelOf(level);
  line += " [";
  line += TimeHelper::getTimestamp(DisplayTimezone.load(std::memory_order_relaxed));
  line += "]";
  if (DisplayThread.load(std::memory_order_relaxed)) {
    line += " Thread:";
    line += std::to_string(static_cast<long>(::syscall(SYS_gettid)));
  }
  line += " | ";
  line += message;
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
  // Counts lines since the last flush(). On the eighth, fetch_add returns 7, 7 + 1 exceeds 7, and
  // flush() also empties stderr and restarts the count.
  if (counter.fetch_add(1) + 1 > 7) flush();
}

// Takes no lock, which lets outputMessage() call it while holding the logger mutex.
void Logger::flush() {
  std::fflush(stdout);
  std::fflush(stderr);
  counter.store(0);
}

}  // namespace Tavi

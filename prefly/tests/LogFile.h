#pragma once
// Test helper: the run's log file in the (private, test-only) home folder, so a
// test can start from an empty log and read back exactly the records it caused.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "commons/Logger.h"
#include "utils/FileSystemHelper.h"

namespace prefly::testing {

inline std::string logPath() { return FileSystemHelper::getHome().value_or("/nonexistent") + "/.prefly.log"; }

inline void clearLog() { std::ofstream(logPath(), std::ios::trunc); }

inline std::string readLog() {
  std::ifstream in(logPath(), std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Number of records at the given level ("INFO", "ERROR", ...) in the log.
inline int countRecords(const std::string& log, const std::string& level) {
  const std::string marker = ") " + level + " [main] ";
  int count = 0;
  for (std::size_t at = log.find(marker); at != std::string::npos; at = log.find(marker, at + 1)) ++count;
  return count;
}

// Starts every test from an empty log with the console echo and debug records off.
class LogFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Logger::setSilentMode(true);
    Logger::debugMode = false;
    clearLog();
  }
  void TearDown() override {
    Logger::setSilentMode(true);
    Logger::debugMode = false;
  }
};

}  // namespace prefly::testing

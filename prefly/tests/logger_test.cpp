/*
 * Sends records through Logger and file writes through FileSystemHelper, then compares what
 * reached the log, standard output and standard error. Timestamps and run numbers vary, so
 * normalise() finds them with timestampLength() and digits() and puts fixed text in their place,
 * which allows exact comparison. Silent mode and debug mode are static state, so a test that
 * changes one affects the Logger calls after it.
 */
#include "commons/Logger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iterator>
#include <vector>
#include <string>
#include <string_view>

#include "LogFile.h"
#include "utils/FileSystemHelper.h"

namespace prefly {
namespace {

class LoggerTest : public testing::LogFixture {};

// Text that is too short gives false instead of a read past its end, so callers need not check the
// length first: digits("2024", 5, 2) is false because 4 < 7. With a count of 0 the loop does not
// run and the result is true.
bool digits(std::string_view text, std::size_t from, std::size_t count) {
  if (text.size() < from + count) return false;
  for (std::size_t i = from; i < from + count; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

// Length of the ISO-8601 local timestamp at the start of text, 0 when there is none.
std::size_t timestampLength(std::string_view text) {
  // The order of the checks matters, since substr() throws when its position is beyond the end.
  // digits(text, 0, 4) proves 4 characters, so substr(4, 1) is at worst empty and differs from
  // "-"; the later digits() calls do the same for the separators after them.
  if (!digits(text, 0, 4) || text.substr(4, 1) != "-" || !digits(text, 5, 2) || text.substr(7, 1) != "-" ||
      !digits(text, 8, 2) || text.substr(10, 1) != "T" || !digits(text, 11, 2) || text.substr(13, 1) != ":" ||
      !digits(text, 14, 2))
    return 0;
  // Seconds and milliseconds are optional: a time ending in "09:41" gives 16, "09:41:05" gives 19
  // and "09:41:05.120" gives 23. An incomplete part is left out of the length.
  if (text.substr(16, 1) != ":" || !digits(text, 17, 2)) return 16;
  if (text.substr(19, 1) != "." || !digits(text, 20, 3)) return 19;
  return 23;
}

// Replaces the "<timestamp> - (<run>) " that begins each record by "T - (R) " and
// collects the run numbers.
std::string normalise(const std::string& log, std::vector<std::string>& runs) {
  std::string out;
  std::size_t lineStart = 0;
  while (lineStart < log.size()) {
    std::size_t lineEnd = log.find('\n', lineStart);
    lineEnd = lineEnd == std::string::npos ? log.size() : lineEnd + 1;
    std::string_view line(log.data() + lineStart, lineEnd - lineStart);
    const std::size_t stamp = timestampLength(line);
    // A line without this prefix, such as the second line of a message holding a line feed, is
    // copied unchanged and adds no run number.
    if (stamp > 0 && line.substr(stamp, 4) == " - (") {
      const std::size_t close = line.find(") ", stamp + 4);
      // For "2024-03-07T09:41 - (42) INFO" stamp is 16, the number starts at 20 and close is 22,
      // so 2 digits are collected and the first 24 characters dropped.
      if (close != std::string_view::npos && digits(line, stamp + 4, close - stamp - 4)) {
        runs.emplace_back(line.substr(stamp + 4, close - stamp - 4));
        out += "T - (R) ";
        line.remove_prefix(close + 2);
      }
    }
    out += line;
    lineStart = lineEnd;
  }
  return out;
}

TEST(LoggerTimestampTest, ShowsSecondsAndMillisecondsOnlyWhenNotZero) {
  struct Case {
    int hour, minute, second, millis;
    const char* text;
  };
  const Case cases[] = {
      {9, 41, 5, 120, "2024-03-07T09:41:05.120"},
      {9, 41, 5, 0, "2024-03-07T09:41:05"},
      {9, 41, 0, 0, "2024-03-07T09:41"},
      {9, 41, 0, 7, "2024-03-07T09:41:00.007"},
      {0, 0, 0, 0, "2024-03-07T00:00"},
      {23, 59, 59, 999, "2024-03-07T23:59:59.999"},
  };
  for (const auto& c : cases) {
    std::tm local{};
    local.tm_year = 2024 - 1900;
    // tm counts months from 0 and years from 1900, so 2 is March.
    local.tm_mon = 2;
    local.tm_mday = 7;
    local.tm_hour = c.hour;
    local.tm_min = c.minute;
    local.tm_sec = c.second;
    EXPECT_EQ(Logger::formatTimestamp(local, c.millis), c.text);
  }
  const std::string now = Logger::getTimestamp();
  EXPECT_EQ(timestampLength(now), now.size()) << now;
}

TEST_F(LoggerTest, RecordsHaveTheirFormatsAndShareOneRunNumber) {
  Logger::info("value=5.0");
  Logger::warning("careful");
  // Error records end in a space before the line feed, unlike INFO and WARN. A missing detail is
  // written as "null", and a separate message precedes the detail, joined by " | ".
  Logger::error(ErrorInfo::at("database.Database", "isOpen", "Database not opened."));
  Logger::error("Missing mandatory attribute", ErrorInfo::at("utils.AttributeMapUtils", "validate", "name"));
  Logger::error(ErrorInfo::at("cli.CLIParser", "parseCommandLine", std::nullopt));
  Logger::error("text", ErrorInfo::at("Constants", "getUserHome", std::nullopt));

  std::vector<std::string> runs;
  EXPECT_EQ(normalise(testing::readLog(), runs),
            "T - (R) INFO [main] value=5.0\n"
            "T - (R) WARN [main] careful\n"
            "T - (R) ERROR [main] ->com.velmosoft.prefly.database.Database.isOpen(): Database not opened. \n"
            "T - (R) ERROR [main] ->com.velmosoft.prefly.utils.AttributeMapUtils.validate(): "
            "Missing mandatory attribute | name \n"
            "T - (R) ERROR [main] ->com.velmosoft.prefly.cli.CLIParser.parseCommandLine(): null \n"
            "T - (R) ERROR [main] ->com.velmosoft.prefly.Constants.getUserHome(): text | null \n");
  // Needed before the loop, which would pass on an empty list.
  ASSERT_EQ(runs.size(), 6u);
  for (const std::string& run : runs) EXPECT_EQ(run, std::to_string(Logger::sessionId()));
  EXPECT_GE(Logger::sessionId(), 0);
  EXPECT_LT(Logger::sessionId(), 1000000);
}

TEST_F(LoggerTest, MessagesAreInsertedVerbatim) {
  Logger::info("first line\nsecond line");
  Logger::warning("100% %s %n %d");
  const std::string log = testing::readLog();
  EXPECT_NE(log.find("INFO [main] first line\nsecond line\n"), std::string::npos) << log;
  EXPECT_NE(log.find("WARN [main] 100% %s %n %d\n"), std::string::npos) << log;
}

TEST_F(LoggerTest, DebugRecordsExistOnlyInDebugMode) {
  ::testing::internal::CaptureStdout();
  // With silent mode off, a debug record wrongly echoed to the console would be caught as well as
  // one written to the log.
  Logger::setSilentMode(false);
  Logger::debug("hidden");
  Logger::setSilentMode(true);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::readLog(), "");

  Logger::debugMode = true;
  Logger::debug("shown");
  EXPECT_EQ(testing::countRecords(testing::readLog(), "DEBUG"), 1);
  EXPECT_NE(testing::readLog().find("DEBUG [main] shown\n"), std::string::npos);
}

TEST_F(LoggerTest, EchoFollowsEachRecordWithAnEmptyLineOnlyWhileSilentIsOff) {
  ::testing::internal::CaptureStdout();
  Logger::info("quiet");
  Logger::setSilentMode(false);
  Logger::info("loud");
  Logger::error(ErrorInfo::at("apps.Prefly", "run", "bad"));
  Logger::setSilentMode(true);
  const std::string echoed = ::testing::internal::GetCapturedStdout();
  const std::string log = testing::readLog();

  EXPECT_EQ(echoed.find("quiet"), std::string::npos) << echoed;
  // The file holds all three records; the console the last two, each plus "\n".
  const std::string shown = log.substr(log.find('\n') + 1);
  // shown has lost the "quiet" record, which works because each record here takes one line.
  // loudEnd is the position just after the "loud" record, where the echo has its first extra line
  // feed.
  const std::size_t loudEnd = shown.find('\n') + 1;
  EXPECT_NE(shown.find("INFO [main] loud\n"), std::string::npos) << shown;
  EXPECT_EQ(echoed, shown.substr(0, loudEnd) + "\n" + shown.substr(loudEnd) + "\n");
}

class FileSystemHelperTest : public LoggerTest {};

TEST_F(FileSystemHelperTest, AppendCreatesThenAppendsWithoutAddingLineEnds) {
  const std::string home = *FileSystemHelper::getHome();
  EXPECT_TRUE(FileSystemHelper::appendToFile(home, "append.txt", "one"));
  EXPECT_TRUE(FileSystemHelper::appendToFile(home, "append.txt", "\xC3\xA9two\n"));
  std::ifstream in(home + "/append.txt", std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "one\xC3\xA9two\n");
}

TEST_F(FileSystemHelperTest, AppendFailuresGoToStandardErrorOnly) {
  const std::string home = *FileSystemHelper::getHome();
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(FileSystemHelper::appendToFile(home + "/missing-folder", "x.txt", "content"));
  // The length of 8 keeps the NUL and the text after it; without it the string would end at "bad".
  EXPECT_FALSE(FileSystemHelper::appendToFile(home, std::string("bad\0name", 8), "content"));
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("Failed to write file :" + home + "/missing-folder/x.txt"), std::string::npos) << errors;
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 2) << errors;
  // A path cut off at the NUL would have created this file.
  EXPECT_FALSE(std::ifstream(home + "/bad").good());
  EXPECT_EQ(testing::readLog(), "");
}

// Both writers say the same line for a path holding a NUL, the NUL shown as
// "\0"; only writeToFile also logs it, since the log writes through appendToFile.
TEST_F(FileSystemHelperTest, WriteFailuresShowANulInAPathAlike) {
  const std::string home = *FileSystemHelper::getHome();
  const std::string name("bad\0name", 8);
  const std::string line = "Failed to write file :" + home + "/bad\\0name (invalid path)\n";
  struct Writer {
    const char* label;
    bool (*write)(std::string_view, std::string_view, std::string_view);
    int errorRecords;
  };
  for (const Writer& writer : {Writer{"appendToFile", FileSystemHelper::appendToFile, 0},
                               Writer{"writeToFile", FileSystemHelper::writeToFile, 1}}) {
    testing::clearLog();
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(writer.write(home, name, "value=1")) << writer.label;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), line) << writer.label;
    const std::string log = testing::readLog();
    EXPECT_EQ(testing::countRecords(log, "ERROR"), writer.errorRecords) << writer.label << "\n" << log;
    // The line feed is left off because an error record puts a space between its text and its line
    // end. Comparing two booleans requires the text to be in the log exactly when an error record
    // is expected.
    EXPECT_EQ(log.find(line.substr(0, line.size() - 1)) != std::string::npos, writer.errorRecords > 0) << log;
  }
}

}  // namespace
}  // namespace prefly

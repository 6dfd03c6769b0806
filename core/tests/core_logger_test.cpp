/*
 * Switches logging on through LoggerSettings, captures standard output and compares the exact text
 * that the static logger and the time helper produce. Output switch, level and line counter are
 * static state shared by all tests, and the first test needs output off and level 3 on entry, so a
 * test that leaves either changed breaks it. Tests on whole output use regex_match, which also
 * rejects surplus text, while tests with several lines split the capture first.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "LoggerSettings.h"
#include "StdoutCapture.h"
#include "tavix/Logger.h"
#include "tavix/TimeHelper.h"

using Tavi::Logger;

namespace {

// Matches a stamp such as "Mar 07 14:05:09.123 2024", with the year after the milliseconds. It has
// no anchors because it is joined into longer patterns.
const std::string stamp = R"([A-Z][a-z]{2} \d{2} \d{2}:\d{2}:\d{2}\.\d{3} \d{4})";

// Returns only text closed by a newline: "a\nb" gives just "a". A count of lines therefore also
// proves that each of them was terminated.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    result.push_back(text.substr(start, end - start));
  }
  return result;
}

}  // namespace

TEST(Logger, WritesNothingWhileOutputIsOff) {
  ASSERT_FALSE(Logger::LoggerOutputEnabled.load());
  ASSERT_EQ(Logger::LogLevel.load(), 3);
  StdoutCapture capture;
  for (int level = 0; level <= 7; ++level) {
    EXPECT_FALSE(Logger::canLog(static_cast<Tavi::Level>(level)));
    Logger::log(static_cast<Tavi::Level>(level), "hidden %d", level);
  }
  Logger::error("hidden");
  Logger::error(std::string("hidden"));
  // With output off, format gives an empty string instead of "x1", so callers can't use it as a
  // general formatter.
  EXPECT_EQ(Logger::format("x%d", 1), "");
  EXPECT_EQ(capture.text(), "");
}

TEST(Logger, LevelLabels) {
  // Four-letter names are padded to five characters so that the columns line up. Levels 2 and 7
  // and the negative one have an empty label.
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "TRACE"}, {1, "DEBUG"}, {2, ""}, {3, "INFO "}, {4, "WARN "}, {5, "ERROR"}, {6, "FATAL"}, {7, ""}, {-1, ""}};
  for (const auto& [level, label] : cases) {
    EXPECT_EQ(Logger::getLogLevel(static_cast<Tavi::Level>(level)), label) << level;
  }
}

TEST(Logger, LineFormatForEachOptionSet) {
  struct Case {
    bool thread;
    bool zone;
    std::string pattern;
  };
  // The two spaces after INFO are the label's padding and the separator before the bracket. The
  // zone sits inside the brackets, the thread outside.
  const std::vector<Case> cases = {
      {false, false, R"(INFO  \[)" + stamp + R"(\] \| hello 42)"},
      {true, false, R"(INFO  \[)" + stamp + R"(\] Thread:\d+ \| hello 42)"},
      {false, true, R"(INFO  \[)" + stamp + R"( TZ=[A-Za-z0-9+-]+\] \| hello 42)"},
      {true, true, R"(INFO  \[)" + stamp + R"( TZ=[A-Za-z0-9+-]+\] Thread:\d+ \| hello 42)"},
  };
  for (const Case& c : cases) {
    LoggerSettings settings(true, 3, c.thread, c.zone);
    StdoutCapture capture;
    Logger::info("hello %d", 42);
    const std::string text = capture.text();
    EXPECT_TRUE(std::regex_match(text, std::regex(c.pattern + "\n"))) << text;
  }
}

TEST(Logger, StampIsEnglishWhateverTheLocale) {
  // A client that switched LC_TIME to another language still gets English months.
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // Copied because a later setlocale call may overwrite the string that the returned pointer
  // refers to.
  const std::string saved = previous ? previous : "C";
  // A failed setlocale returns null and leaves the locale as it was, so the skip has nothing to
  // restore.
  if (std::setlocale(LC_TIME, "de_DE.UTF-8") == nullptr && std::setlocale(LC_TIME, "fr_FR.UTF-8") == nullptr) {
    GTEST_SKIP() << "no second locale installed";
  }
  const std::string text = Tavi::TimeHelper::getTimestamp(false);
  std::setlocale(LC_ALL, saved.c_str());
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  EXPECT_EQ(text.substr(0, 3), months[local.tm_mon]) << text;
}

TEST(Logger, ZoneNameFollowsTheEnvironment) {
  const char* previous = std::getenv("TZ");
  // Copied before setenv, which may invalidate the pointer from getenv; afterwards previous is
  // only tested for null.
  const std::string saved = previous ? previous : "";
  setenv("TZ", "UTC", 1);
  tzset();
  const std::string text = Tavi::TimeHelper::getTimestamp(true);
  // An unset TZ has to be removed again, because an empty value selects UTC instead of the system
  // zone.
  if (previous) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
  tzset();
  EXPECT_TRUE(std::regex_match(text, std::regex(stamp + " TZ=UTC"))) << text;
}

TEST(Logger, LevelThreshold) {
  LoggerSettings settings(true, 3);
  StdoutCapture capture;
  Logger::trace("t");
  Logger::debug("d");
  Logger::info("i");
  Logger::warning("w");
  Logger::error("e");
  Logger::log(Tavi::FATAL, "f");
  // Level 2 lies below the threshold of 3 and is dropped. Level 7 passes, and with its empty label
  // its line starts at the space before the bracket.
  Logger::log(static_cast<Tavi::Level>(2), "two");
  Logger::log(static_cast<Tavi::Level>(7), "seven");
  const auto written = lines(capture.text());
  // Five lines remain of eight calls: trace, debug and level 2 are missing. A fatal check, since
  // the lines are indexed below.
  ASSERT_EQ(written.size(), 5u);
  EXPECT_EQ(written[0].substr(0, 7), "INFO  [");
  EXPECT_EQ(written[1].substr(0, 7), "WARN  [");
  EXPECT_EQ(written[2].substr(0, 7), "ERROR [");
  EXPECT_EQ(written[3].substr(0, 7), "FATAL [");
  EXPECT_EQ(written[4].substr(0, 2), " [");
  EXPECT_TRUE(written[4].ends_with("| seven"));
}

TEST(Logger, LevelTwoHasAnEmptyLabel) {
  LoggerSettings settings(true, 2);
  StdoutCapture capture;
  Logger::log(static_cast<Tavi::Level>(2), "two");
  const std::string text = capture.text();
  EXPECT_TRUE(std::regex_match(text, std::regex(R"( \[)" + stamp + R"(\] \| two\n)"))) << text;
}

TEST(Logger, EveryEighthLineFlushesAndResetsTheCounter) {
  LoggerSettings settings(true, 0);
  StdoutCapture capture;
  // Earlier tests may have left the shared counter anywhere; the flush brings it to zero, so the
  // seven lines below count from there.
  Logger::flush();
  for (int i = 0; i < 7; ++i) Logger::info("line");
  EXPECT_EQ(Logger::counter.load(), 7u);
  Logger::info("eighth");
  EXPECT_EQ(Logger::counter.load(), 0u);
  Logger::info(std::string("one more"));
  EXPECT_EQ(Logger::counter.load(), 1u);
  // The formatted trace flushes after its line; the text form does not.
  Logger::trace("traced");
  EXPECT_EQ(Logger::counter.load(), 0u);
  Logger::trace(std::string("traced"));
  EXPECT_EQ(Logger::counter.load(), 1u);
}

TEST(Logger, FormattedMessagesAreCutAt8191Characters) {
  LoggerSettings settings(true, 3);
  const std::string longText(10000, 'x');
  StdoutCapture capture;
  Logger::info("%s", longText.c_str());
  Logger::info(longText);
  // Of 10000 characters the formatted call keeps 8191, while the string overload writes all of
  // them. Each message is cut out after the "| " that ends the header.
  const auto written = lines(capture.text());
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[0].substr(written[0].find("| ") + 2).size(), 8191u);
  EXPECT_EQ(written[1].substr(written[1].find("| ") + 2), longText);
}

TEST(Logger, TextFormIsNeverReadAsAFormat) {
  LoggerSettings settings(true, 3);
  StdoutCapture capture;
  // Read as a format, %s and %n would take arguments that were not passed, and %n would write
  // through one of them.
  Logger::warning(std::string("100%s %n done"));
  EXPECT_TRUE(capture.text().ends_with("| 100%s %n done\n"));
}

TEST(Logger, FormatIgnoresTheLevel) {
  // Threshold 6 would drop an INFO line, yet format still returns its text: it depends on the
  // output switch, not on the level.
  LoggerSettings settings(true, 6);
  EXPECT_EQ(Logger::format("%s-%03d", "id", 7), "id-007");
}

TEST(Logger, LinesOfManyThreadsNeverInterleave) {
  LoggerSettings settings(true, 3);
  StdoutCapture capture;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 200; ++i) Logger::info("thread %d line %d %s", t, i, std::string(100, 'a' + t).c_str());
    });
  }
  for (auto& thread : threads) thread.join();
  const auto written = lines(capture.text());
  ASSERT_EQ(written.size(), 1600u);
  // Group 2 takes the first letter and \2{99} demands the same one 99 times more, so a line mixed
  // from two threads can't match.
  const std::regex pattern(R"(INFO  \[)" + stamp + R"(\] \| thread (\d) line \d+ ([a-h])\2{99})");
  for (const auto& line : written) {
    std::smatch match;
    ASSERT_TRUE(std::regex_match(line, match, pattern)) << line;
    // Ties letter to thread number: thread 3 must have written only "d".
    EXPECT_EQ(match[2].str()[0], 'a' + std::stoi(match[1].str()));
  }
}

TEST(TimeHelper, MillisecondsFollowTheWallClock) {
  // std::time drops the fraction of a second, so before can lag by up to 999 ms; the limit of 2000
  // leaves about a second for the calls themselves.
  const int64_t before = std::time(nullptr) * int64_t{1000};
  const int64_t now = Tavi::TimeHelper::nowInMilliseconds();
  EXPECT_GE(now, before);
  EXPECT_LT(now, before + 2000);
}

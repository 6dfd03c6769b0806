/*
 * Checks the folder paths computed for names and the ways the program ends. The exit tests use
 * EXPECT_EXIT, which runs its statement in a child process and matches the child's exit code and
 * standard error. Flags and handlers set inside the statement do not reach the test itself, but
 * records the child writes to the log file do, so they are read back afterwards.
 */
#include "apps/Prefly.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "LogFile.h"
#include "commons/Logger.h"

namespace prefly {
namespace {

// The name is printed as given, while its folder comes from the lower-cased form: both spellings
// of Desktop.Mouse.Acceleration give /3b/2a/d4/d6. An empty list gives a single line feed.
TEST(PreflyHashTest, PrintsOneLinePerNameWithTheLowerCasedNamesFolder) {
  struct Case {
    std::vector<std::string> names;
    const char* output;
  };
  const Case cases[] = {
      {{"Desktop.Mouse.Acceleration", "Desktop.Mouse.Threshold"},
       "- Desktop.Mouse.Acceleration = /3b/2a/d4/d6\n- Desktop.Mouse.Threshold = /90/60/0e/b6\n"},
      {{"DESKTOP.MOUSE.ACCELERATION"}, "- DESKTOP.MOUSE.ACCELERATION = /3b/2a/d4/d6\n"},
      {{}, "\n"},
      // İ lower-cases to i and a combining dot: one unit becomes two.
      {{"Desktop.\xC4\xB0kon"}, "- Desktop.\xC4\xB0kon = /ba/86/ba/e5\n"},
      // A capital sigma at the end of a word becomes the final sigma.
      {{"Greek.\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3"}, "- Greek.\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3 = /a6/18/93/e5\n"},
      // Outside the Basic Multilingual Plane: Deseret capital long I and an emoji.
      {{"Deseret.\xF0\x90\x90\x80", "Emoji.\xF0\x9F\x98\x80"},
       "- Deseret.\xF0\x90\x90\x80 = /07/ad/14/3d\n- Emoji.\xF0\x9F\x98\x80 = /0b/0c/69/45\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Prefly::hashLines(c.names), c.output);
}

// googletest runs suites whose names end in "DeathTest" before the others, so the suffix has an
// effect.
class PreflyTerminateDeathTest : public testing::LogFixture {
 protected:
  void TearDown() override { SetUp(); }
};

TEST_F(PreflyTerminateDeathTest, FailureWritesTheClosingRecordAndFailedWhileSilent) {
  EXPECT_EXIT(Prefly::terminate(1), ::testing::ExitedWithCode(1), "^failed\n$");
  EXPECT_NE(testing::readLog().find("WARN [main] Closing session, execution failed. Consults the log file for "
                                    "detail.\n"),
            std::string::npos);
  // The system keeps only the low 8 bits of an exit status, so -1 arrives as 255.
  EXPECT_EXIT(Prefly::terminate(-1), ::testing::ExitedWithCode(255), "^failed\n$");
  EXPECT_EXIT(
      {
        Logger::setSilentMode(false);
        Prefly::terminate(1);
      },
      ::testing::ExitedWithCode(1), "^$");
}

TEST_F(PreflyTerminateDeathTest, SuccessLogsOnlyInDebugMode) {
  EXPECT_EXIT(Prefly::terminate(0), ::testing::ExitedWithCode(0), "^$");
  EXPECT_EQ(testing::readLog(), "");
  EXPECT_EXIT(
      {
        Logger::debugMode = true;
        Prefly::terminate(0);
      },
      ::testing::ExitedWithCode(0), "^$");
  EXPECT_NE(testing::readLog().find("DEBUG [main] Closing session, execution was successful.\n"), std::string::npos);
}

TEST_F(PreflyTerminateDeathTest, AnErrorNoOperationHandlesEndsWithOneNotAnAbort) {
  // The handler throws on its first call only, so ending the program after the escaped error is
  // not interrupted by a second throw. ExitedWithCode(1) does not accept a child killed by a
  // signal, which rules out an abort.
  EXPECT_EXIT(
      {
        // The version's successful end throws once: an error that escapes the run.
        Prefly::setExitHandler([](int) {
          static bool thrown = false;
          if (thrown) return;
          thrown = true;
          throw std::runtime_error("escaped");
        });
        Prefly::main({"prefly", "-v"});
      },
      ::testing::ExitedWithCode(1), "^failed\n$");
  EXPECT_NE(testing::readLog().find("WARN [main] Closing session, execution failed. Consults the log file for "
                                    "detail.\n"),
            std::string::npos)
      << testing::readLog();
}

}  // namespace
}  // namespace prefly

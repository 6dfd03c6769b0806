/*
 * Runs real shell commands through AppRunner and lists a real temporary folder through FileUtils,
 * checking status, exit code, output and what is printed. Printed text is checked through a
 * StdoutCapture created before the call under test. The out-of-memory case runs in a child
 * process, because it lowers a limit and redirects standard output for the whole process, and it
 * reports back through its exit code.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "LoggerSettings.h"
#include "StdoutCapture.h"
#include "TemporaryFolder.h"
#include "tavix/AppRunner.h"
#include "tavix/FileUtils.h"

using Tavi::AppRunner;
namespace fs = std::filesystem;

namespace {

// The search resumes one character after each match's start, so overlapping matches count: "aa"
// occurs twice in "aaa".
size_t occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The count includes the descriptor the iterator itself holds on the directory, so only the
// difference between two calls means anything.
size_t openDescriptors() {
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

// The sanitizers reserve far more address space than a low limit leaves.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
#else
constexpr bool sanitized = false;
#endif

}  // namespace

TEST(AppRunner, StatusAndExitCodes) {
  struct Case {
    const char* command;
    int32_t status;
    int32_t exitCode;
  };
  // Status 1 covers every command that ends by itself, even with a failing code; 4 means ended by
  // a signal. The exit code then follows the shell's convention, so TERM gives 128 + 15 = 143. $$
  // is the shell's own process id, so the shell itself is killed.
  const Case cases[] = {
      {"true", 1, 0},
      {"exit 3", 1, 3},
      {"false", 1, 1},
      {"kill -TERM $$", 4, 128 + 15},
      {"kill -KILL $$", 4, 128 + 9},
  };
  for (const Case& c : cases) {
    AppRunner runner(c.command);
    EXPECT_EQ(runner.getStatus(), 0);
    runner.exec();
    EXPECT_EQ(runner.getStatus(), c.status) << c.command;
    EXPECT_EQ(runner.getExitCode(), c.exitCode) << c.command;
  }
}

TEST(AppRunner, CapturesStandardOutputOnly) {
  StdoutCapture capture;
  AppRunner runner("printf 'one\\ntwo\\n'; echo hidden >&2");
  runner.exec();
  EXPECT_EQ(runner.getOutput(), "one\ntwo\n");
  EXPECT_EQ(runner.getCommand(), "printf 'one\\ntwo\\n'; echo hidden >&2");
  // The message appears once though the output has two lines: it is printed for each chunk read,
  // not for each newline.
  EXPECT_EQ(capture.text(), "new line received\n");
}

TEST(AppRunner, LargeOutputArrivesWholeInChunks) {
  StdoutCapture capture;
  // Text already in the string must be replaced, not appended to.
  std::string output = "stale";
  // The pause keeps the final y out of the chunks holding the 10000 x, so at least two reads are
  // needed.
  const int32_t code = AppRunner::fastExecute("head -c 10000 /dev/zero | tr '\\0' x; sleep 0.1; printf y", output);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(output, std::string(10000, 'x') + "y");
  EXPECT_GE(occurrences(capture.text(), "new line received\n"), 2u);
}

TEST(AppRunner, KeepsZeroBytes) {
  std::string output;
  AppRunner::fastExecute("printf 'a\\000b'", output);
  // The explicit length 3 keeps the zero byte; built from the literal alone, the string would end
  // after "a".
  EXPECT_EQ(output, std::string("a\0b", 3));
}

TEST(AppRunner, RunsAgainReplacingTheOutput) {
  AppRunner runner("echo $$");
  runner.exec();
  const std::string first = runner.getOutput();
  runner.exec();
  // Each run has a new shell with its own process id, so equal text would mean the first output
  // was still there.
  EXPECT_NE(runner.getOutput(), first);
  EXPECT_EQ(runner.getStatus(), 1);
}

namespace {

// Runs a command whose output cannot be held under a 600 MiB address-space
// limit, says on standard error what it left behind, and ends with 0 when
// that is nothing. For a child process: the limit is the whole process's.
[[noreturn]] void runBeyondTheAddressSpace() {
  // A line per chunk read would flood the test's output.
  const int null = open("/dev/null", O_WRONLY);
  dup2(null, STDOUT_FILENO);
  close(null);
  rlimit limit{};
  // This is 629,145,600 bytes, well under the 2,000,000,000 the command writes.
  limit.rlim_cur = limit.rlim_max = rlim_t{600} << 20;
  // Code 2 sets a failed setup apart from code 1, a failed check.
  if (setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(2);
  // Taken after the spare descriptor is closed and before the runner exists, so any difference
  // later comes from the run.
  const size_t before = openDescriptors();
  AppRunner runner("head -c 2000000000 /dev/zero");
  runner.exec();
  bool whole = true;
  if (runner.getStatus() != AppRunner::Failed) {
    std::fprintf(stderr, "status %d\n", runner.getStatus());
    whole = false;
  }
  const size_t after = openDescriptors();
  if (after != before) {
    std::fprintf(stderr, "%zu descriptors open, %zu before\n", after, before);
    whole = false;
  }
  // Reaped: this process has no child left at all.
  if (waitpid(-1, nullptr, WNOHANG) != -1 || errno != ECHILD) {
    std::fprintf(stderr, "the command was not reaped\n");
    whole = false;
  }
  std::_Exit(whole ? 0 : 1);
}

}  // namespace

// More output than the process may hold: the run fails, and the pipe is
// closed first, so the command is reaped and no descriptor is left.
TEST(AppRunnerDeathTest, OutputThatCannotBeHeldLeavesNothingOpen) {
  if (sanitized) GTEST_SKIP() << "an address-space limit leaves a sanitized build no room to start";
  EXPECT_EXIT(runBeyondTheAddressSpace(), ::testing::ExitedWithCode(0), "");
}

TEST(FileUtils, ListsEntriesByKind) {
  TemporaryFolder folder;
  fs::create_directory(folder.path / "docs");
  { std::FILE* file = std::fopen((folder.path / "a.txt").c_str(), "w"); std::fclose(file); }
  { std::FILE* file = std::fopen((folder.path / "say \"hi\"\\").c_str(), "w"); std::fclose(file); }
  // A link to a directory must be listed as DIR like its target, while a link without a target and
  // a pipe get the [?] mark.
  fs::create_directory_symlink(folder.path / "docs", folder.path / "link-to-docs");
  fs::create_symlink(folder.path / "missing", folder.path / "dangling");
  mkfifo((folder.path / "pipe").c_str(), 0600);

  StdoutCapture capture;
  Tavi::FileUtils::getDirectoryContent(folder.path);
  const std::string text = capture.text();
  for (const char* line : {"DIR\t\"docs\"\n", "\t\"a.txt\"\n", "\t\"say \\\"hi\\\"\\\\\"\n", "DIR\t\"link-to-docs\"\n",
                           " [?]\t\"dangling\"\n", " [?]\t\"pipe\"\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
  }
  // Six entries were created, so six newlines show that nothing else, such as "." or "..", is
  // listed.
  EXPECT_EQ(occurrences(text, "\n"), 6u);
}

TEST(FileUtils, PrintsNothingForAFileOrAMissingPath) {
  TemporaryFolder folder;
  { std::FILE* file = std::fopen((folder.path / "a.txt").c_str(), "w"); std::fclose(file); }
  StdoutCapture capture;
  Tavi::FileUtils::getDirectoryContent(folder.path / "a.txt");
  Tavi::FileUtils::getDirectoryContent(folder.path / "missing");
  EXPECT_EQ(capture.text(), "");
}

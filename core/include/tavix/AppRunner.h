#pragma once
// Runs one shell command line and captures its standard output. Running the
// given text through /bin/sh is the point: never build it from untrusted
// input. One thread at a time per object.

#include <cstdint>
#include <string>

namespace Tavi {

class AppRunner {
 public:
  // Run status codes.
  static constexpr int32_t Idle = 0;
  static constexpr int32_t Succeeded = 1;
  static constexpr int32_t Running = 2;
  static constexpr int32_t Failed = 4;

  explicit AppRunner(const char* command);
  ~AppRunner();

  // Blocks until the command ends. A command that exits non-zero is still a
  // success; one ended by a signal fails with exit code 128 + the signal.
  void exec();
  // Replaces output with the command's standard output and returns its exit
  // status (128 + the signal when a signal ended it, 255 when the wait
  // failed). Throws std::runtime_error when the shell cannot be started.
  static int32_t fastExecute(const char* command, std::string& output);

  int32_t getStatus() const;
  int32_t getExitCode() const;
  const std::string& getCommand() const;
  const std::string& getOutput() const;

 private:
  int32_t status = Idle;
  int32_t exitCode = 0;
  std::string command;
  std::string output;
};

}  // namespace Tavi

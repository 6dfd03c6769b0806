#pragma once
// The run of prefly: parse the arguments, compute HASH itself or hand the context
// to the one command of the request, and end the process. terminate is the only
// way a run ends: 0 success, 1 a failed command or no command, -1 (255) a fatal
// syntax error.
#include <memory>
#include <string>
#include <vector>

#include "cli/CLICommand.h"
#include "cli/CLIParser.h"

namespace prefly {

class Prefly {
 public:
  // arguments: the process arguments after the program's name (mode word first).
  // Never returns; an error that escapes the run ends it with 1.
  [[noreturn]] static void main(std::vector<std::string> arguments);

  explicit Prefly(std::vector<std::string> arguments);

  [[noreturn]] void run();

  // Writes the closing record (and "failed" on standard error while silent) and
  // ends the process with status; with 1 for a status of 0 when what the run
  // wrote did not reach standard output, after an ERROR record saying so.
  [[noreturn]] static void terminate(int status);

  static void printVersion();

  // What terminate calls to end the process (std::exit by default). A handler
  // must not return; the fuzzer's throws, so that one process runs many inputs.
  using ExitHandler = void (*)(int status);
  static void setExitHandler(ExitHandler handler);

  // The HASH output: "- name = folder" per name, trimmed, plus one line feed.
  static std::string hashLines(const std::vector<std::string>& names);

 private:
  [[noreturn]] void runCommand(const char* before, const char* after);

  CLICommand command_ = CLICommand::UNKNOWN;
  std::unique_ptr<CLIParser> parser_;
  const CLIContext* context_ = nullptr;
};

}  // namespace prefly

#include "apps/Prefly.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>

#include "cli/AbstractCommand.h"
#include "cli/CommandFactory.h"
#include "commons/Logger.h"
#include "commons/Text.h"

namespace prefly {

namespace {

const char* const kClass = "apps.Prefly";
const char* const kVersion = "1.0";

Prefly::ExitHandler exitHandler = nullptr;

// Written by length, so percent signs and zero bytes in the text pass through unchanged.
void writeOut(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

// A failure that escaped every handler still ends as a failed run, not an abort.
[[noreturn]] void terminateOnEscape() {
  // terminate can itself throw, for instance from the exit handler; _Exit then ends the process
  // without running exit functions.
  try {
    Prefly::terminate(1);
  } catch (...) {
    std::_Exit(1);
  }
}

// Whether what the run wrote reached standard output, as the standard tools
// check it at their end: the buffer is flushed, and a copy of the descriptor is
// closed, which reports what a file system defers to close (as NFS does) and
// leaves standard output open for the records still to come. None when it did;
// else the reason, as " (text)", or "" when it is no longer known.
std::optional<std::string> standardOutputFailure() {
  errno = 0;
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    return errno != 0 ? " (" + std::string(std::strerror(errno)) + ")" : std::string();
  }
  // No descriptor, nothing written: nothing to report.
  const int copy = ::dup(STDOUT_FILENO);
  if (copy < 0 || ::close(copy) == 0 || errno == EINTR) return std::nullopt;
  return " (" + std::string(std::strerror(errno)) + ")";
}

}  // namespace

void Prefly::main(std::vector<std::string> arguments) {
  // Covers exceptions that never unwind to the catch below, such as one leaving a noexcept
  // function.
  std::set_terminate(terminateOnEscape);
  try {
    Prefly prefly(std::move(arguments));
    prefly.run();
  } catch (...) {
    terminateOnEscape();
  }
}

Prefly::Prefly(std::vector<std::string> arguments)
    : parser_(std::make_unique<CLIParser>(std::move(arguments))) {
  // Intended: recorded only when the options file turned debug on, as -D is read later.
  Logger::debug("Starting session...");
}

void Prefly::run() {
  if (!parser_->parseCommandLine()) {
    Logger::warning("Parsing Failed.");
    terminate(1);
  }
  Logger::debug("Parsing complete.");
  context_ = &parser_->getContext();
  command_ = context_->getCliCommand();
  switch (command_) {
    case CLICommand::HASH:
      Logger::debug("HASH CLI Storage Location Utility");
      writeOut(hashLines(context_->getNames()));
      terminate(0);
    // These cases need no break because runCommand never returns; if it did, control would run on
    // into the next command.
    case CLICommand::CREATE: runCommand("CREATE CLI starting...", "CREATE CLI success=");
    case CLICommand::GET: runCommand("GET CLI starting...", "GET CLI success=");
    // Null texts leave out the start and result records for SET.
    case CLICommand::SET: runCommand(nullptr, nullptr);
    case CLICommand::INIT: runCommand("INIT CLI starting...", "INIT CLI success=");
    case CLICommand::LIST: runCommand("LIST CLI starting...", "LIST CLI success=");
    case CLICommand::RESET: runCommand("RESET CLI starting...", "RESET CLI success=");
    case CLICommand::UPDATE:
      Logger::warning("UPDATE CLI Feature is not yet implemented.");
      terminate(1);
    case CLICommand::UNKNOWN: break;
  }
  terminate(1);
}

void Prefly::runCommand(const char* before, const char* after) {
  if (before != nullptr) Logger::debug(before);
  const auto command = CommandFactory::createCommand(command_, *context_);
  // A missing command counts as a failed one and ends the run with 1.
  const bool success = command != nullptr && command->runCommand();
  if (after != nullptr) Logger::debug(std::string(after) + (success ? "true" : "false"));
  terminate(success ? 0 : 1);
}

std::string Prefly::hashLines(const std::vector<std::string>& names) {
  std::string buffer;
  for (const std::string& name : names)
    buffer += "- " + name + " = " + AbstractCommand::nameHashFolder(name) + "\n";
  // Trimming drops the last line's feed and one is put back, so an empty list of names still gives
  // a single line feed.
  return text::trim(buffer) + "\n";
}

void Prefly::terminate(int status) {
  // A result that never reached standard output is no success. What was stored
  // stays stored; the records below still try the console, and are in the log.
  if (const std::optional<std::string> failure = standardOutputFailure()) {
    Logger::error(ErrorInfo::at(kClass, "terminate", "Unable to write the standard output" + *failure));
    if (status == 0) status = 1;
  }
  if (status != 0) {
    Logger::warning("Closing session, execution failed. Consults the log file for detail.");
    std::fflush(stdout);
    if (Logger::isSilentMode()) std::fputs("failed\n", stderr);
  } else {
    Logger::debug("Closing session, execution was successful.");
    // Its echo is output of the run too; a failed one ends it as above, once.
    if (standardOutputFailure()) terminate(1);
  }
  std::fflush(stdout);
  if (exitHandler != nullptr) exitHandler(status);
  std::exit(status);
}

void Prefly::setExitHandler(ExitHandler handler) { exitHandler = handler; }

void Prefly::printVersion() {
  writeOut(std::string("Velmo Settings CLI version ") + kVersion + " \n");
}

}  // namespace prefly

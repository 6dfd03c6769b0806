#include "tavix/AppRunner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "tavix/Logger.h"

namespace Tavi {

namespace {

constexpr const char* execSignature = "void Tavi::AppRunner::exec()";
constexpr size_t chunkSize = 8192;

struct Outcome {
  int32_t exitCode;
  bool signalled;
};

Outcome runCaptured(const char* command, std::string& output) {
  // "e": the pipe must not leak into commands other threads start meanwhile.
  FILE* pipe = popen(command, "re");
  if (pipe == nullptr) {
    Logger::error(" Caught a System Error -> AppRunner::exec() - popen() failed!");
    throw std::runtime_error("AppRunner::exec() - popen() failed!");
  }
  const int descriptor = fileno(pipe);
  char chunk[chunkSize];
  try {
    output.clear();
    for (;;) {
      const ssize_t count = read(descriptor, chunk, sizeof chunk);
      if (count < 0) {
        if (errno == EINTR) continue;
        Logger::error(" Caught a System Error -> %s", std::strerror(errno));
        break;
      }
      if (count == 0) break;
      output.append(chunk, static_cast<size_t>(count));
      std::fputs("new line received\n", stdout);
    }
  } catch (...) {
    // Output that cannot be held: closing our end ends a command still
    // writing, and pclose reaps it, before the failure goes on.
    pclose(pipe);
    throw;
  }
  const int status = pclose(pipe);
  if (status == -1) return {255, false};
  // A signal death is a failure, told apart from any exit status.
  if (WIFSIGNALED(status)) return {128 + WTERMSIG(status), true};
  return {(status >> 8) & 0xff, false};
}

}  // namespace

AppRunner::AppRunner(const char* command) : command(command) {}

AppRunner::~AppRunner() { Logger::trace("~AppRunner"); }

void AppRunner::exec() {
  Logger::trace("%s - Launching command {%s}", execSignature, command.c_str());
  status = Running;
  try {
    // If the shell cannot be started this throws before the next line, so exitCode keeps its
    // previous value and only the status tells of the failure.
    const Outcome outcome = runCaptured(command.c_str(), output);
    exitCode = outcome.exitCode;
    status = outcome.signalled ? Failed : Succeeded;
  } catch (const std::exception& error) {
    Logger::trace("%s -  Caught Exception -> %s", execSignature, error.what());
    status = Failed;
  } catch (...) {
    Logger::trace("%s - Uncaught Exception ?? ", execSignature);
    status = Failed;
  }
  Logger::trace("%s - Done with command {%s}", execSignature, command.c_str());
}

int32_t AppRunner::fastExecute(const char* command, std::string& output) {
  return runCaptured(command, output).exitCode;
}

int32_t AppRunner::getStatus() const { return status; }

int32_t AppRunner::getExitCode() const { return exitCode; }

const std::string& AppRunner::getCommand() const { return command; }

const std::string& AppRunner::getOutput() const { return output; }

}  // namespace Tavi

// Feeds one input to the properties reader and, cut at NUL bytes, as the argument
// list to the command-line parser. Runs in a private mount namespace with empty
// tmpfs folders over /opt and the home folder, so the log it writes never
// reaches the real ones.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "apps/Prefly.h"
#include "cli/CLIParser.h"
#include "cli/PropertiesReader.h"
#include "commons/Logger.h"
#include "fuzz/PrivateFolders.h"

namespace {

struct ProcessEnd {
  int status;
};

[[noreturn]] void throwProcessEnd(int status) { throw ProcessEnd{status}; }

std::string logPath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  logPath = prefly::fuzz::enterPrivateFolders("cli_fuzzer");
  // The echo of the log and the help text would flood the fuzzer's output.
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::exit(1);
  prefly::Prefly::setExitHandler(throwProcessEnd);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  if (const auto properties = prefly::PropertiesReader::parse(input)) {
    prefly::CLIParser::getPropValue(properties, "debug-mode-on", false);
    prefly::CLIParser::getPropValue(properties, "value-only", true);
  }

  std::vector<std::string> arguments;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= input.size(); ++i) {
    if (i == input.size() || input[i] == '\0') {
      if (i > start || i < input.size()) arguments.emplace_back(input.substr(start, i - start));
      start = i + 1;
    }
  }

  // Echo on from the start: no option or absent options file turns it off, so
  // no "failed" line floods standard error.
  prefly::Logger::setSilentMode(false);
  prefly::Logger::debugMode = false;
  try {
    prefly::CLIParser parser(std::move(arguments));
    parser.parseCommandLine();
  } catch (const ProcessEnd& end) {
    if (end.status != 0 && end.status != -1) std::abort();
  }
  if (!logPath.empty()) ::truncate(logPath.c_str(), 0);
  return 0;
}

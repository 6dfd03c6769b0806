// Feeds one input as a definition file down the whole definition road: lines,
// pairs, conversion, validation, building and the definition text. Whenever the
// check of a written text says it reads back, the file written from it must read
// back and write the very same text again. Runs in a private mount namespace
// with empty tmpfs folders over /opt and the home folder, so neither the log nor
// a catalogue read ever touches the real ones.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "commons/Logger.h"
#include "fuzz/PrivateFolders.h"
#include "instruments/InstrumentBuilder.h"
#include "instruments/InstrumentParser.h"

namespace {

std::string logPath;
const char* const kFirst = "/opt/first.def";
const char* const kSecond = "/opt/second.def";

void writeFile(const char* path, std::string_view content) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(content.data(), static_cast<std::streamsize>(content.size()));
}

// The instrument a definition file builds into, or null.
std::unique_ptr<prefly::Instrument> read(const char* path) {
  prefly::InstrumentParser parser{std::string(path)};
  if (!parser.parse()) return nullptr;
  return prefly::InstrumentBuilder(parser.getAttributes()).build();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  logPath = prefly::fuzz::enterPrivateFolders("definition_fuzzer");
  prefly::Logger::setSilentMode(true);
  prefly::Logger::debugMode = false;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  writeFile(kFirst, input);
  const auto first = read(kFirst);
  if (first) {
    first->getValue();
    const std::string written = first->serialize();
    const bool readable = prefly::InstrumentParser::isReadableDefinition(written);
    // Reading collapses "//", so only texts without it are fixed points.
    if (written.find("//") == std::string::npos) {
      writeFile(kSecond, written);
      const auto second = read(kSecond);
      if (readable != (second != nullptr)) std::abort();
      if (second && (second->serialize() != written || !second->equals(first.get()))) std::abort();
    }
  }
  if (!logPath.empty()) ::truncate(logPath.c_str(), 0);
  return 0;
}

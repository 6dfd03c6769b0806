// Feeds one input as a definition file down the whole definition road: lines,
// pairs, conversion, validation, building and the definition text. Whenever the
// check of a written text says it reads back, the file written from it must read
// back and write the very same text again. Runs in a private mount namespace
// with empty tmpfs folders over /opt and the home folder, so neither the log nor
// a catalogue read ever touches the real ones.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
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
#include "instruments/InstrumentBuilder.h"
#include "instruments/InstrumentParser.h"
#include "utils/FileSystemHelper.h"

namespace {

bool writeProcFile(const char* path, const std::string& text) {
  const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return ok;
}

bool enterPrivateNamespace() {
  if (::unshare(CLONE_NEWNS) != 0) {
    // Not root: a user namespace of our own grants the mounts.
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    writeProcFile("/proc/self/setgroups", "deny");
    if (!writeProcFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1\n")) return false;
    if (!writeProcFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1\n")) return false;
  }
  return ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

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
  const auto home = prefly::FileSystemHelper::getHome();
  if (!enterPrivateNamespace() || ::mount("tmpfs", "/opt", "tmpfs", 0, nullptr) != 0 ||
      (home && ::mount("tmpfs", home->c_str(), "tmpfs", 0, nullptr) != 0)) {
    std::perror("definition_fuzzer: cannot make private /opt and home folders");
    std::exit(1);
  }
  if (home) logPath = *home + "/.prefly.log";
  prefly::Logger::silentMode = true;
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

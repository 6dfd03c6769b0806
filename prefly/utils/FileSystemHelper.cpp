#include "utils/FileSystemHelper.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "commons/Text.h"

namespace prefly {

namespace {

void reportWriteFailure(const std::string& path, const char* reason) {
  std::string line = "Failed to write file :" + path;
  if (reason != nullptr) {
    line += " (";
    line += reason;
    line += ")";
  }
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

bool writeAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

bool FileSystemHelper::appendToFile(std::string_view folder, std::string_view fileName, std::string_view content) {
  std::string path(folder);
  path += '/';
  path += fileName;
  if (text::containsNul(path)) {
    reportWriteFailure(path.substr(0, path.find('\0')), "invalid path");
    return false;
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    reportWriteFailure(path, std::strerror(errno));
    return false;
  }
  const bool written = writeAll(fd, content);
  const int savedErrno = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    reportWriteFailure(path, std::strerror(written ? errno : savedErrno));
    return false;
  }
  return true;
}

std::optional<std::string> FileSystemHelper::getHome() {
  static const std::optional<std::string> home = []() -> std::optional<std::string> {
    const passwd* entry = ::getpwuid(::getuid());
    if (entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] == '/') return std::string(entry->pw_dir);
    if (const char* env = std::getenv("HOME"); env != nullptr && env[0] == '/') return std::string(env);
    return std::nullopt;
  }();
  return home;
}

}  // namespace prefly

#pragma once
// For the fuzzers that write files: a private mount namespace with empty tmpfs
// folders over /opt and the home folder, so neither the log nor anything else
// they write ever reaches the real ones.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "utils/FileSystemHelper.h"

namespace prefly::fuzz {

namespace detail {

inline bool writeProcFile(const char* path, const std::string& text) {
  const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return ok;
}

inline bool enterPrivateNamespace() {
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

}  // namespace detail

// Mounts the private folders, or says why it cannot ("<fuzzer>: ...") and ends
// the process. Gives the path of the log in the private home folder, or an
// empty path when there is no home folder.
inline std::string enterPrivateFolders(const char* fuzzer) {
  const auto home = FileSystemHelper::getHome();
  if (!detail::enterPrivateNamespace() || ::mount("tmpfs", "/opt", "tmpfs", 0, nullptr) != 0 ||
      (home && ::mount("tmpfs", home->c_str(), "tmpfs", 0, nullptr) != 0)) {
    std::perror((std::string(fuzzer) + ": cannot make private /opt and home folders").c_str());
    std::exit(1);
  }
  return home ? *home + "/.prefly.log" : std::string();
}

}  // namespace prefly::fuzz

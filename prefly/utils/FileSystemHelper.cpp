#include "utils/FileSystemHelper.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "commons/Logger.h"
#include "commons/Text.h"

namespace prefly {

namespace {

constexpr std::string_view kClass = "utils.FileSystemHelper";

// A NUL is shown as "\\0", so a message never carries one into the log.
std::string printable(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\0') {
      out += "\\0";
    } else {
      out += c;
    }
  }
  return out;
}

// Says on standard error, and only there, that the file could not be written:
// the log itself writes through appendToFile, so its failures cannot be logged.
// Gives the message said.
std::string printWriteFailure(std::string_view path, std::string_view reason) {
  const std::string message = "Failed to write file :" + printable(path) + " (" + std::string(reason) + ")";
  const std::string line = message + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  return message;
}

std::string nulFailure(std::string_view text) { return "Nul character not allowed: " + printable(text); }

std::string reasonFor(const std::string& path, int error) { return path + " (" + std::strerror(error) + ")"; }

// Invalid UTF-8 becomes U+FFFD, as fastRead reads it.
void replaceInvalidUtf8(std::string& text) {
  if (text::firstInvalidUtf8(text) != std::string_view::npos) text = text::toUtf8(text::toUtf16(text));
}

// The text must be valid UTF-8 already.
std::string joinedLines(std::string content) {
  // A text without a line end, such as the index, is handed on as it is.
  if (!text::containsLineBreak(content)) return content;
  std::string joined;
  joined.reserve(content.size());
  bool first = true;
  for (const std::string_view line : text::splitLines(content)) {
    if (!first) joined += "\n\r";
    joined += line;
    first = false;
  }
  return joined;
}

// The first word of text, after blanks and tabs.
std::string_view firstWord(std::string_view text) {
  const std::size_t start = std::min(text.find_first_not_of(" \t"), text.size());
  text.remove_prefix(start);
  return text.substr(0, std::min(text.find_first_of(" \t"), text.size()));
}

// The user database's home folder for uid when the database reads /etc/passwd
// first and finds uid there, which is what getpwuid would give, without its
// connection attempts to a name service cache and its setup; none otherwise,
// and the caller asks getpwuid.
std::optional<std::string> homeFromPasswdFile(uid_t uid) {
  constexpr std::size_t limit = FileSystemHelper::kTextFileLimit;
  std::string content;
  std::string failure;
  if (!FileSystemHelper::readRegularFile("/etc/nsswitch.conf", limit, content, failure)) return std::nullopt;
  bool filesFirst = false;
  for (const std::string_view line : text::splitLines(content)) {
    const std::string_view key = firstWord(line);
    if (key.substr(0, 7) != "passwd:") continue;
    const std::string_view sources = line.substr(line.find("passwd:") + 7);
    filesFirst = (key.size() > 7 ? key.substr(7) : firstWord(sources)) == "files";
    break;
  }
  if (!filesFirst) return std::nullopt;
  if (!FileSystemHelper::readRegularFile("/etc/passwd", limit, content, failure)) return std::nullopt;
  const std::string wanted = std::to_string(uid);
  for (const std::string_view line : text::splitLines(content)) {
    // name:password:uid:gid:gecos:home:shell
    std::string_view fields[7];
    std::string_view rest = line;
    std::size_t count = 0;
    for (; count < 7; ++count) {
      const std::size_t colon = rest.find(':');
      fields[count] = rest.substr(0, colon);
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
    if (count == 6 && fields[2] == wanted) return std::string(fields[5]);
  }
  return std::nullopt;
}

std::string randomSuffix() {
  unsigned char bytes[6] = {};
  // Does not block: if the system has no random bytes ready, process id and time fill in. That may
  // repeat a name, which O_EXCL in writeToFile detects.
  if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    const auto mix = static_cast<unsigned long>(::getpid()) ^ static_cast<unsigned long>(std::time(nullptr));
    std::memcpy(bytes, &mix, std::min(sizeof bytes, sizeof mix));
  }
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  for (const unsigned char b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 0xf];
  }
  return out;
}

// The same line on standard error, and the same message as an ERROR record.
void printAndLogWriteFailure(const std::string& path, const std::string& reason) {
  Logger::error(ErrorInfo::at(kClass, "writeToFile", printWriteFailure(path, reason)));
}

}  // namespace

bool FileSystemHelper::appendToFile(std::string_view folder, std::string_view fileName, std::string_view content) {
  std::string path(folder);
  path += '/';
  path += fileName;
  if (text::containsNul(path)) {
    printWriteFailure(path, "invalid path");
    return false;
  }
  // Never waits: a FIFO with no reader fails the open (ENXIO) like any file
  // that cannot be written.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) {
    printWriteFailure(path, std::strerror(errno));
    return false;
  }
  const bool written = writeAll(fd, content);
  const int savedErrno = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    printWriteFailure(path, std::strerror(written ? errno : savedErrno));
    return false;
  }
  return true;
}

std::optional<std::string> FileSystemHelper::getHome() {
  static const std::optional<std::string> home = []() -> std::optional<std::string> {
    std::optional<std::string> folder = homeFromPasswdFile(::getuid());
    if (!folder) {
      const passwd* entry = ::getpwuid(::getuid());
      if (entry != nullptr && entry->pw_dir != nullptr) folder = std::string(entry->pw_dir);
    }
    if (folder && !folder->empty() && folder->front() == '/') return folder;
    if (const char* env = std::getenv("HOME"); env != nullptr && env[0] == '/') return std::string(env);
    return std::nullopt;
  }();
  return home;
}

std::string FileSystemHelper::toPath(std::string_view text) {
  std::string path;
  path.reserve(text.size());
  for (const char c : text) {
    // "a//b/" becomes "a/b". Since runs of slashes shrink to one here, a single pop_back below is
    // enough, and its size test keeps "/" whole. Dots are left alone.
    if (c == '/' && !path.empty() && path.back() == '/') continue;
    path += c;
  }
  if (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

bool FileSystemHelper::createDirectory(std::string_view folder) {
  const auto fail = [](const std::string& reason) {
    Logger::error("Failed to create directory.", ErrorInfo::at(kClass, "createDirectory", reason));
    return false;
  };
  if (text::containsNul(folder)) return fail(nulFailure(folder));
  const std::string path = toPath(folder);
  if (path.empty()) return fail("No directory given.");
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) return true;
    return fail(reasonFor(path, EEXIST));
  }
  // Create each missing level from the top down.
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    // The search starts at position 1, so the root is not taken for a level: "/a/b" gives "/a",
    // then "/a/b".
    const std::string level = slash == std::string::npos ? path : path.substr(0, slash);
    // EEXIST is fine, as upper levels may exist already and another process may make one
    // meanwhile; the stat below then tells a directory, or a link to one, from a file.
    if (::mkdir(level.c_str(), 0777) != 0 && errno != EEXIST) return fail(reasonFor(level, errno));
    if (::stat(level.c_str(), &status) != 0) return fail(reasonFor(level, errno));
    if (!S_ISDIR(status.st_mode)) return fail(reasonFor(level, ENOTDIR));
    if (slash == std::string::npos) return true;
  }
}

bool FileSystemHelper::deleteDirectory(std::string_view folder) {
  // Tidied before the NUL check because the failure message needs it. Without a trailing slash,
  // lstat sees a link itself, so its target is not walked.
  const std::string path = toPath(folder);
  const auto fail = [&](const std::string& reason) {
    Logger::error("Unable to delete directory:" + printable(path), ErrorInfo::at(kClass, "deleteDirectory", reason));
    return false;
  };
  if (text::containsNul(folder)) return fail(nulFailure(folder));

  // Walk everything first: a walk that fails deletes nothing.
  std::vector<std::string> entries;
  std::vector<std::string> folders;
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return fail(reasonFor(path, errno));
  entries.push_back(path);
  if (S_ISDIR(status.st_mode)) folders.push_back(path);
  while (!folders.empty()) {
    const std::string current = std::move(folders.back());
    folders.pop_back();
    DIR* directory = ::opendir(current.c_str());
    if (directory == nullptr) return fail(reasonFor(current, errno));
    // readdir returns null both at the end and on an error, and only errno tells them apart. It is
    // cleared again after each child, since lstat may have set it.
    errno = 0;
    while (const dirent* entry = ::readdir(directory)) {
      const std::string_view name = entry->d_name;
      if (name == "." || name == "..") continue;
      std::string child = current == "/" ? "/" + std::string(name) : current + "/" + std::string(name);
      if (::lstat(child.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) folders.push_back(child);
      entries.push_back(std::move(child));
      errno = 0;
    }
    const int readError = errno;
    ::closedir(directory);
    if (readError != 0) return fail(reasonFor(current, readError));
  }

  // Byte order, descending: every entry comes before the folder that holds it.
  std::sort(entries.begin(), entries.end(), std::greater<>());
  // A path sorts after its own prefix, so "d", "d/a" and "d/a/x" are removed as "d/a/x", "d/a",
  // "d"; rmdir would refuse a folder that still held something.
  for (const std::string& entry : entries) {
    if (::lstat(entry.c_str(), &status) != 0) continue;
    const int removed = S_ISDIR(status.st_mode) ? ::rmdir(entry.c_str()) : ::unlink(entry.c_str());
    if (removed != 0) Logger::warning("Unable to delete " + reasonFor(entry, errno));
  }
  // True tells that the walk was complete; an entry that could not be removed shows up only as a
  // warning.
  return true;
}

std::optional<std::string> FileSystemHelper::fastRead(std::string_view path) {
  if (text::containsNul(path)) {
    Logger::error(ErrorInfo::at(kClass, "fastRead", nulFailure(path)));
    return std::nullopt;
  }
  std::string content;
  if (!fastReadInto(toPath(path), content)) return std::nullopt;
  return joinedLines(std::move(content));
}

bool FileSystemHelper::fastReadInto(const std::string& path, std::string& content) {
  std::string failure;
  if (!readRegularFile(path, kTextFileLimit, content, failure)) {
    Logger::error(ErrorInfo::at(kClass, "fastRead", failure));
    return false;
  }
  replaceInvalidUtf8(content);
  return true;
}

std::optional<FileText> FileSystemHelper::fastMap(std::string_view path) {
  if (!text::containsNul(path)) {
    if (std::optional<FileText> mapped = FileText::map(toPath(path))) return mapped;
  }
  // Anything else, a failure included, takes fastRead's road.
  std::optional<std::string> text = fastRead(path);
  if (!text) return std::nullopt;
  return FileText(std::move(*text));
}

std::string FileSystemHelper::fastReadText(std::string bytes) {
  replaceInvalidUtf8(bytes);
  return joinedLines(std::move(bytes));
}

namespace {

// Reads a pipe, a FIFO or a character device to its end, in pieces that grow
// up to limit + 1 bytes, so an endless one stops there with EFBIG. 0, or the
// reason it failed.
int readStream(int fd, std::size_t limit, std::string& content) {
  content.resize(std::min<std::size_t>(64 * 1024, limit + 1));
  std::size_t filled = 0;
  for (;;) {
    if (filled == content.size()) {
      if (filled > limit) return EFBIG;
      content.resize(std::min(content.size() * 2, limit + 1));
    }
    const ssize_t got = ::read(fd, content.data() + filled, content.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  content.resize(filled);
  return 0;
}

bool readFile(const std::string& path, FileSystemHelper::Origin origin, std::size_t limit, std::string& content,
              std::string& failure) {
  const bool named = origin == FileSystemHelper::Origin::Named;
  const auto fail = [&](int error) {
    failure = error == 0 ? path + " (not a regular file)" : reasonFor(path, error);
    return false;
  };
  // Opened without blocking, but for a FIFO the user named, whose open waits
  // for a writer as cat's does.
  int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  struct stat status {};
  if (named && ::stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode)) flags &= ~O_NONBLOCK;
  const int fd = ::open(path.c_str(), flags);
  if (fd < 0) return fail(errno);
  const auto closeAndFail = [&](int error) {
    ::close(fd);
    return fail(error);
  };
  if (::fstat(fd, &status) != 0) return closeAndFail(errno);
  // A folder fails as reading it would; a socket or a block device is never
  // read, nor a FIFO or a device that prefly came upon by itself.
  if (S_ISDIR(status.st_mode)) return closeAndFail(EISDIR);
  if (!S_ISREG(status.st_mode)) {
    if (!named || !(S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode))) return closeAndFail(0);
    const int blocking = ::fcntl(fd, F_GETFL);
    if (blocking < 0 || ::fcntl(fd, F_SETFL, blocking & ~O_NONBLOCK) != 0) return closeAndFail(errno);
    if (const int error = readStream(fd, limit, content); error != 0) return closeAndFail(error);
    ::close(fd);
    return true;
  }
  if (static_cast<std::uintmax_t>(status.st_size) > limit) return closeAndFail(EFBIG);
  // One byte beyond the size: a read that comes back short has reached the end,
  // so a file that did not grow takes one read.
  content.resize(static_cast<std::size_t>(status.st_size) + 1);
  std::size_t filled = 0;
  for (;;) {
    const ssize_t got = ::read(fd, content.data() + filled, content.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      return closeAndFail(errno);
    }
    const std::size_t asked = content.size() - filled;
    filled += static_cast<std::size_t>(got);
    if (static_cast<std::size_t>(got) < asked) break;
    if (filled > limit) return closeAndFail(EFBIG);
    content.resize(std::min(content.size() * 2, limit + 1));
  }
  ::close(fd);
  content.resize(filled);
  return true;
}

}  // namespace

bool FileSystemHelper::readRegularFile(const std::string& path, std::size_t limit, std::string& content,
                                       std::string& failure) {
  return readFile(path, Origin::Found, limit, content, failure);
}

std::vector<std::string> FileSystemHelper::loadText(std::string_view path, Origin origin) {
  const std::string file = toPath(path);
  const auto fail = [&](const std::string& reason) {
    Logger::error("Failed to load file : " + printable(file), ErrorInfo::at(kClass, "loadText", reason));
    return std::vector<std::string>();
  };
  if (text::containsNul(path)) return fail(nulFailure(path));
  std::string content;
  std::string failure;
  if (!readFile(file, origin, kTextFileLimit, content, failure)) return fail(failure);
  if (const std::size_t bad = text::firstInvalidUtf8(content); bad != std::string_view::npos) {
    return fail("Input is not valid UTF-8 at byte " + std::to_string(bad));
  }
  const std::vector<std::string_view> views = text::splitLines(content);
  return std::vector<std::string>(views.begin(), views.end());
}

bool FileSystemHelper::writeToFile(std::string_view folder, std::string_view fileName, std::string_view content) {
  Logger::info(content);
  std::string joined(folder);
  joined += '/';
  joined += fileName;
  if (text::containsNul(joined)) {
    printAndLogWriteFailure(joined, "invalid path");
    return false;
  }
  const std::string path = toPath(joined);
  if (!replaceFile(path, content)) {
    printAndLogWriteFailure(path, std::strerror(errno));
    return false;
  }
  return true;
}

bool FileSystemHelper::replaceFile(const std::string& path, std::string_view content) {
  const std::size_t slash = path.rfind('/');
  const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);

  // The temporary file's name keeps only the start of the target's, so a
  // target name near the length limit still gets one.
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    temporary = directory + "." + base.substr(0, 64) + ".tmp-" + randomSuffix();
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return false;
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) ::fchmod(fd, existing.st_mode & 07777);
  bool done = writeAll(fd, content) && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && done) {
    done = false;
    error = errno;
  }
  if (done && ::rename(temporary.c_str(), path.c_str()) != 0) {
    done = false;
    error = errno;
  }
  if (!done) {
    ::unlink(temporary.c_str());
    errno = error;
  }
  return done;
}

bool FileSystemHelper::writeAll(int fd, std::string_view bytes) {
  // write may take only part: of 10 bytes with 4 taken, 6 remain for the next round. Empty input
  // succeeds without a call. The descriptor stays open and errno is left for the caller.
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace prefly

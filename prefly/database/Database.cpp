#include "database/Database.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "commons/Logger.h"
#include "commons/Text.h"
#include "utils/FileSystemHelper.h"

namespace prefly {

namespace {

const char* const kClass = "database.Database";
const char* const kSystemBase = "/opt/Velmo/share/prefly";

ErrorInfo failure(std::string_view operation, std::string message) {
  return ErrorInfo::at(kClass, operation, std::move(message));
}

std::string systemError(const std::string& path, int error) { return path + " (" + std::strerror(error) + ")"; }
std::string systemError(const std::string& path) { return systemError(path, errno); }

// While it lives, a write beyond the file size limit fails with EFBIG, as any
// other failed write, instead of killing the run between a short write of the
// index and its repair.
class FileSizeSignalIgnored {
 public:
  FileSizeSignalIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, &previous_);
  }
  FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
  FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;
  ~FileSizeSignalIgnored() { ::sigaction(SIGXFSZ, &previous_, nullptr); }

 private:
  struct sigaction previous_ {};
};

// Whether the runner, by its effective ids, may write the file or folder.
bool mayWrite(const std::string& path) { return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0; }

// The writers' lock file lets read and write only those classes that may write
// the index: one who could merely open it could hold it and stall every writer.
mode_t lockModeFor(mode_t indexMode) {
  mode_t mode = 0;
  if ((indexMode & S_IWUSR) != 0) mode |= S_IRUSR | S_IWUSR;
  if ((indexMode & S_IWGRP) != 0) mode |= S_IRGRP | S_IWGRP;
  if ((indexMode & S_IWOTH) != 0) mode |= S_IROTH | S_IWOTH;
  return mode;
}

// The text a reader makes of the index's bytes, in UTF-16 code units, as
// fastRead reads it.
std::u16string readText(std::string_view bytes) {
  return text::toUtf16(FileSystemHelper::fastReadText(std::string(bytes)));
}

// How many leading bytes of the index hold its whole records as a reader counts
// them, when what follows them is less than a record; all of them when the
// index reads as whole records, or when no leading part reads as exactly its
// whole records (then nothing may be cut).
std::size_t wholeRecordBytes(std::string_view bytes) {
  constexpr std::size_t width = IndexEntry::kRecordWidth;
  // Plain ASCII reads one unit a byte.
  if (text::plainPrefixLength(bytes) == bytes.size()) return bytes.size() - bytes.size() % width;
  const std::u16string read = readText(bytes);
  const std::size_t whole = read.size() - read.size() % width;
  if (whole == read.size()) return bytes.size();
  // The shortest start that reads as long as the whole records (a reading only
  // grows as bytes are added); a record cut short may end inside a UTF-8
  // sequence, so the bytes are not counted by themselves.
  std::size_t low = 0;
  std::size_t high = bytes.size();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (readText(bytes.substr(0, middle)).size() >= whole) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return std::u16string_view(read).substr(0, whole) == readText(bytes.substr(0, low)) ? low : bytes.size();
}

// The first position p = fieldOffset + k * record width where needle starts.
template <typename Char>
std::optional<std::size_t> findAtRecordOffset(std::basic_string_view<Char> content, std::basic_string_view<Char> needle,
                                              std::size_t fieldOffset) {
  // With a field offset of 36 and records of 128, the positions tried are 36, 164, 292 and so on.
  // A needle that starts anywhere else is passed over.
  for (std::size_t at = fieldOffset; at + needle.size() <= content.size(); at += IndexEntry::kRecordWidth) {
    if (content.substr(at, needle.size()) == needle) return at;
  }
  return std::nullopt;
}

}  // namespace

Database& Database::getInstance() {
  static Database instance(kSystemBase);
  return instance;
}

Database::Database(std::string baseFolder)
    : baseFolder_(std::move(baseFolder)),
      databaseFolder_(baseFolder_ + "/Database"),
      databasePath_(databaseFolder_ + "/" + databaseFileName_),
      lockPath_(databasePath_ + ".lock") {}

bool Database::open() {
  if (opened_) return true;
  // A file that passes the readability test but cannot be read (a folder at the
  // index path, a read error) leaves the index closed as well.
  if (::access(databasePath_.c_str(), R_OK) != 0 || !loadDB()) {
    Logger::error(failure("open", "No Database available."));
    return false;
  }
  if (Logger::debugMode) {
    char* absolute = ::realpath(databasePath_.c_str(), nullptr);
    Logger::debug("Database is Ready. Using " + std::string(absolute != nullptr ? absolute : databasePath_.c_str()));
    std::free(absolute);
  }
  opened_ = true;
  return true;
}

bool Database::loadDB() {
  std::optional<FileText> text = FileSystemHelper::fastMap(databasePath_);
  if (!text) return false;
  content_ = std::move(text);
  checked_ = 0;
  ascii_ = true;
  wide_.clear();
  if (!content_->mapped()) {
    decode(std::string(content_->view()));
  } else if (Logger::debugMode) {
    // The size logged is that of the text as read, so it is checked whole first.
    checkUpTo(content_->view().size());
  }
  if (Logger::debugMode) {
    Logger::debug("Database loaded with " + std::to_string(content_->view().size()) + " bytes in memory.");
  }
  return true;
}

void Database::decode(std::string text) {
  // Positions count UTF-16 code units: an index of plain ASCII has one byte per
  // unit and is searched as it is; any other is widened.
  ascii_ = text::asciiPrefixLength(text) == text.size();
  wide_ = ascii_ ? std::u16string() : text::toUtf16(text);
  checked_ = text.size();
  content_ = FileText(std::move(text));
}

void Database::checkUpTo(std::size_t end) {
  if (!content_ || !content_->mapped() || end <= checked_) return;
  const std::string_view bytes = content_->view();
  // Whole steps of the check, so that it never ends in a short tail midway.
  end = std::min((end + 127) / 128 * 128, bytes.size());
  checked_ += text::plainPrefixLength(bytes.substr(checked_, end - checked_));
  if (checked_ >= end) return;
  // A byte that may read otherwise (not ASCII, a line end, a control): the
  // whole file is decoded as fastRead decodes it.
  decode(FileSystemHelper::fastReadText(std::string(bytes)));
}

std::size_t Database::length() {
  if (!content_) return 0;
  checkUpTo(content_->view().size());
  return ascii_ ? content_->view().size() : wide_.size();
}

bool Database::holds(std::size_t end) {
  if (content_ && content_->mapped() && end <= checked_) return true;
  return end <= length();
}

std::string Database::slice(std::size_t start, std::size_t width) const {
  if (ascii_) return std::string(content_->view().substr(start, width));
  return text::toUtf8(std::u16string_view(wide_).substr(start, width));
}

bool Database::isOpen() {
  if (!opened_) Logger::error(failure("isOpen", "Database not opened."));
  return opened_;
}

void Database::closeDB() {
  if (isOpen()) opened_ = false;
}

int Database::count() {
  if (!isOpen()) return 0;
  // The division drops an incomplete record at the end: 300 units give 2 records, and the last 44
  // are not counted.
  return static_cast<int>(length() / IndexEntry::kRecordWidth);
}

std::vector<IndexEntry> Database::fetchAll() {
  std::vector<IndexEntry> entries;
  const int records = count();
  if (records == 0) return entries;
  entries.reserve(static_cast<std::size_t>(records));
  for (int i = 0; i < records; ++i) {
    entries.emplace_back(slice(static_cast<std::size_t>(i) * IndexEntry::kRecordWidth, IndexEntry::kRecordWidth));
  }
  return entries;
}

std::optional<std::size_t> Database::findAligned(std::string_view needle, std::size_t fieldOffset) {
  if (!content_ || needle.empty()) return std::nullopt;
  if (content_->mapped()) {
    // One pass: the records are checked a stretch ahead of the search and
    // searched while they are at hand; only a match's own record, and what
    // comes before it, need to read as they are.
    constexpr std::size_t kStretch = 64 * IndexEntry::kRecordWidth;
    const std::string_view bytes = content_->view();
    // Most records differ from the needle in its first eight bytes (a hash
    // folder's, a UUID's): those are compared as one word first.
    std::uint64_t head = 0;
    const bool wordFirst = needle.size() >= sizeof head;
    if (wordFirst) std::memcpy(&head, needle.data(), sizeof head);
    const std::size_t reach = std::max(needle.size(), IndexEntry::kRecordWidth - fieldOffset);
    for (std::size_t at = fieldOffset; at + needle.size() <= bytes.size(); at += IndexEntry::kRecordWidth) {
      if (at + reach > checked_) {
        checkUpTo(at + reach + kStretch);
        if (!content_->mapped()) break;
      }
      if (wordFirst) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + at, sizeof word);
        if (word != head) continue;
      }
      if (bytes.compare(at, needle.size(), needle) == 0) return at;
    }
    // No match among the bytes: the tail shorter than the needle still decides
    // whether the file reads as it is.
    if (content_->mapped()) checkUpTo(bytes.size());
    if (content_->mapped()) return std::nullopt;
  }
  if (ascii_) return findAtRecordOffset(content_->view(), needle, fieldOffset);
  const std::u16string wideNeedle = text::toUtf16(needle);
  return findAtRecordOffset(std::u16string_view(wide_), std::u16string_view(wideNeedle), fieldOffset);
}

std::optional<std::string> Database::sliceRecord(std::size_t start, std::string_view operation) {
  if (!holds(start + IndexEntry::kRecordWidth)) {
    Logger::error(failure(operation, "Index record at " + std::to_string(start) + " lies outside the content of " +
                                         std::to_string(length()) + " characters."));
    return std::nullopt;
  }
  return slice(start, IndexEntry::kRecordWidth);
}

bool Database::lookup(std::string_view hashDirAndFileName) {
  if (!isOpen()) return false;
  return findAligned(hashDirAndFileName, IndexEntry::kUuidWidth).has_value();
}

std::optional<std::string> Database::findByUUID(std::string_view uuid) {
  if (!isOpen()) return std::nullopt;
  const auto at = findAligned(uuid, 0);
  if (!at) return std::nullopt;
  return sliceRecord(*at, "findByUUID");
}

std::optional<std::string> Database::findByHashFilename(std::string_view hashDirAndName) {
  if (!isOpen()) return std::nullopt;
  const auto at = findAligned(hashDirAndName, IndexEntry::kUuidWidth);
  if (!at) return std::nullopt;
  // The match is at the hash field, so the record starts 36 units earlier: a hit at 164 belongs to
  // the record at 128. The search begins at 36, so the subtraction cannot go below zero.
  return sliceRecord(*at - IndexEntry::kUuidWidth, "findByHashFilename");
}

bool Database::put(const IndexEntry& entry) {
  if (!isOpen()) return false;
  const std::string record = entry.toString();
  if (text::utf16Length(record) != IndexEntry::kRecordWidth || !entry.hasValidHashDir()) {
    Logger::error(failure("put", "Index record of " + std::to_string(text::utf16Length(record)) +
                                     " characters refused: " + record));
    return false;
  }
  const FileSizeSignalIgnored limitFailsTheWrite;
  // Append only: the index is created by INIT, never here.
  const int fd = ::open(databasePath_.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    Logger::error(failure("put", systemError(databasePath_)));
    return false;
  }
  struct stat before {};
  const bool sized = ::fstat(fd, &before) == 0;
  bool written = sized && reserveAtEnd(fd, record.size()) && FileSystemHelper::writeAll(fd, record);
  int error = errno;
  // A deferred write error, as NFS reports at close, fails the append too.
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written) {
    loadDB();
    return true;
  }
  std::string reason = systemError(databasePath_, error);
  // A half-written record would shift every later one, so the index goes back
  // to what it held before. The writers' lock is held, so no other record can
  // have been appended since before was taken.
  struct stat after {};
  if (sized && (::stat(databasePath_.c_str(), &after) != 0 ||
                (after.st_size != before.st_size && !keepFirst(static_cast<std::size_t>(before.st_size))))) {
    reason += "; the index may hold a partial record";
  }
  Logger::error(failure("put", reason));
  return false;
}

bool Database::reserve(const IndexEntry& entry) {
  const FileSizeSignalIgnored limitFailsTheReservation;
  const int fd = ::open(databasePath_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  const bool reserved = fd >= 0 && reserveAtEnd(fd, entry.toString().size());
  if (!reserved) Logger::error(failure("put", systemError(databasePath_)));
  if (fd >= 0) ::close(fd);
  return reserved;
}

bool Database::reserveAtEnd(int fd, std::size_t bytes) {
  // The blocks are allocated beyond the end without moving it, so readers see
  // nothing of them and the write that fills them cannot run out of space.
  // Reserving was chosen over cutting a failed append back in place: a cut
  // takes pages from under the readers that map the index, which would then
  // have to lock it and wait.
  struct stat status {};
  if (::fstat(fd, &status) != 0) return false;
  int result = 0;
  while ((result = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, status.st_size, static_cast<off_t>(bytes))) != 0 &&
         errno == EINTR) {
  }
  // A file system that cannot reserve leaves the append to its own repair.
  return result == 0 || errno == EOPNOTSUPP || errno == ENOSYS;
}

bool Database::keepFirst(std::size_t length) const {
  const int in = ::open(databasePath_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (in < 0) return false;
  struct stat status {};
  if (::fstat(in, &status) != 0 || !S_ISREG(status.st_mode) || static_cast<std::size_t>(status.st_size) < length) {
    ::close(in);
    errno = EINVAL;
    return false;
  }
  std::string bytes(length, '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::pread(in, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  ::close(in);
  if (done != bytes.size()) return false;
  // A new file renamed over the index leaves the old one whole for whoever
  // still maps it.
  if (FileSystemHelper::replaceFile(databasePath_, bytes)) return true;
  // No room for the copy: the index is cut back in place, but only where that
  // keeps its last page, since a reader touching a page beyond the end faults.
  // What cannot be cut now is cut by the next writer, and readers count only
  // whole records meanwhile.
  const int error = errno;
  const auto pages = [](off_t size) {
    const off_t page = ::sysconf(_SC_PAGESIZE);
    return (size + page - 1) / page;
  };
  if (pages(status.st_size) == pages(static_cast<off_t>(length)) &&
      ::truncate(databasePath_.c_str(), static_cast<off_t>(length)) == 0) {
    return true;
  }
  errno = error;
  return false;
}

bool Database::repairTail() {
  if (!isOpen()) return false;
  // The usual index: the length is known once it is opened, and there is
  // nothing to cut.
  if (length() % IndexEntry::kRecordWidth == 0) return true;
  std::size_t size = 0;
  std::size_t kept = 0;
  {
    // Where to cut is decided on the bytes, since the content may be decoded.
    const std::optional<FileText> index = FileText::map(databasePath_);
    if (!index) return true;
    size = index->view().size();
    kept = wholeRecordBytes(index->view());
  }
  if (kept == size) return true;
  // A cut in place must not leave this process's own mapping beyond the end.
  content_.reset();
  const FileSizeSignalIgnored limitFailsTheWrite;
  const bool cut = keepFirst(kept);
  const int error = errno;
  loadDB();
  if (!cut) {
    Logger::error(failure("repairTail", "Unable to cut off a partial record at the end of " +
                                            systemError(databasePath_, error)));
    return false;
  }
  Logger::warning("Cut off a partial record of " + std::to_string(size - kept) + " bytes at the end of " +
                  databasePath_);
  return true;
}

int Database::openLockFile() const {
  const int flags = O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
  int fd = ::open(lockPath_.c_str(), flags);
  if (fd < 0 && errno == ENOENT) {
    // A tree made before the lock file existed, or a new one: with no index
    // yet, the mode INIT gives the index (write for its owner) decides.
    fd = ::open(lockPath_.c_str(), flags | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
    if (fd < 0 && errno == EEXIST) fd = ::open(lockPath_.c_str(), flags);
  }
  if (fd < 0) return -1;
  struct stat lock {};
  if (::fstat(fd, &lock) != 0 || !S_ISREG(lock.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  // The lock follows the index's owner and write permissions wherever this
  // runner may change them (its owner, or root); elsewhere it stays as it is.
  struct stat index {};
  const bool indexed = ::stat(databasePath_.c_str(), &index) == 0 && S_ISREG(index.st_mode);
  if (indexed && (lock.st_uid != index.st_uid || lock.st_gid != index.st_gid)) {
    const bool followed = ::fchown(fd, index.st_uid, index.st_gid) == 0 ||
                          ::fchown(fd, static_cast<uid_t>(-1), index.st_gid) == 0;
    static_cast<void>(followed);
  }
  const mode_t mode = indexed ? lockModeFor(index.st_mode) : S_IRUSR | S_IWUSR;
  if ((lock.st_mode & 07777) != mode) ::fchmod(fd, mode);
  return fd;
}

IndexLock Database::lockWriters() {
  // A file of its own, never replaced: INIT and a repair put a new index in
  // place of the old one, and a lock on the old one would guard nothing.
  const int fd = openLockFile();
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT) return IndexLock();  // no Database folder, so no index to guard
    if ((error == EACCES || error == EPERM || error == EROFS) && !mayWrite(databasePath_) &&
        !mayWrite(databaseFolder_)) {
      return IndexLock::unneeded();
    }
    Logger::error(failure("lockWriters", "Unable to lock " + systemError(lockPath_, error)));
    return IndexLock();
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return IndexLock(fd);
  if (errno == EWOULDBLOCK) {
    const std::string waiting = "Waiting for another writer of the index to finish: " + lockPath_;
    std::fprintf(stderr, "%s\n", waiting.c_str());
    Logger::warning(waiting);
  }
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    Logger::error(failure("lockWriters", "Unable to lock " + systemError(lockPath_)));
    ::close(fd);
    return IndexLock();
  }
  return IndexLock(fd);
}

bool Database::indexExists() const {
  struct stat info {};
  return ::lstat(databasePath_.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool Database::indexPathTaken() const {
  struct stat info {};
  return ::lstat(databasePath_.c_str(), &info) == 0;
}

bool Database::createDB(bool force) {
  Logger::setSilentMode(false);
  if (!FileSystemHelper::createDirectory(databaseFolder_)) return false;
  const IndexLock lock = lockWriters();
  if (!lock) return false;
  struct stat info {};
  const bool exists = ::lstat(databasePath_.c_str(), &info) == 0;
  if (exists && force) {
    Logger::warning("Database file already exist. Will reinitialize and overwrite it.");
    // The definitions go only with the index that lists them.
    if (::unlink(databasePath_.c_str()) != 0) {
      Logger::error(failure("createDB", "Unable to delete " + systemError(databasePath_)));
      return false;
    }
    // Each reports what it could not walk or delete; links are removed, not followed.
    FileSystemHelper::deleteDirectory(baseFolder_ + "/Choices");
    FileSystemHelper::deleteDirectory(baseFolder_ + "/Instruments");
    FileSystemHelper::deleteDirectory(baseFolder_ + "/FileTypes");
  } else if (exists) {
    Logger::warning("Database file already exist.");
    return false;
  }
  const int fd = ::open(databasePath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    Logger::error(failure("createDB", systemError(databasePath_)));
    return false;
  }
  ::close(fd);
  Logger::info("Database successfully created in :" + databaseFolder_);
  return true;
}

}  // namespace prefly

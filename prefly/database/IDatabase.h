#pragma once
// What the commands need of the index of installed instruments. The index is
// opened for one lookup or one addition and closed right after (OpenIndex does
// both); every open reads the file anew. A query on a closed index logs ERROR
// "Database not opened." and gives nothing (0, an empty list, false or empty).
#include <unistd.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "database/IndexEntry.h"

namespace prefly {

// An advisory lock that makes the writers of the index (CREATE from its
// duplicate check to its append, INIT across its rebuild) take turns, so that
// racing runs end as some serial order of them would. It lies on a lock file
// beside the index that only those who may write the index can open, so no
// reader can hold it. Readers take no lock and never wait: the index only ever
// grows in place, and anything else is done by renaming a new file over it.
// Released when the object goes.
class IndexLock {
 public:
  IndexLock() = default;  // holds nothing, and the writer must not go on
  explicit IndexLock(int fd) : fd_(fd) {}
  // For a runner that may write neither the index nor its folder: nothing it
  // tries can change the index, so it goes on unlocked and fails where it must.
  static IndexLock unneeded() {
    IndexLock lock;
    lock.unneeded_ = true;
    return lock;
  }
  IndexLock(IndexLock&& other) noexcept
      : fd_(std::exchange(other.fd_, -1)), unneeded_(std::exchange(other.unneeded_, false)) {}
  IndexLock& operator=(IndexLock&& other) noexcept {
    if (this != &other) {
      release();
      fd_ = std::exchange(other.fd_, -1);
      unneeded_ = std::exchange(other.unneeded_, false);
    }
    return *this;
  }
  IndexLock(const IndexLock&) = delete;
  IndexLock& operator=(const IndexLock&) = delete;
  ~IndexLock() { release(); }

  bool held() const { return fd_ >= 0; }
  // Whether the writer may go on: it holds the lock, or it needs none.
  explicit operator bool() const { return held() || unneeded_; }

 private:
  void release() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor drops the lock
    fd_ = -1;
  }

  int fd_ = -1;
  bool unneeded_ = false;
};

class IDatabase {
 public:
  // Virtual, so that deleting through this interface runs the implementation's own destructor.
  virtual ~IDatabase() = default;

  // Maps the whole index (a file that cannot be mapped, such as an empty one,
  // is read instead); true when it is open. Already open: true at once, without
  // reading it again. Anything but a regular file at the index path, a FIFO
  // included, is never waited for: ERROR "No Database available." as for any
  // unreadable index.
  virtual bool open() = 0;
  // Logs ERROR "Database not opened." when closed, so a caller that only wants
  // to know must not ask it.
  virtual bool isOpen() = 0;
  // Marks it closed (the next open reads the file again); closing a closed index
  // logs "Database not opened.".
  virtual void closeDB() = 0;
  // The number of whole records (128 UTF-16 code units each); what follows the
  // last whole one is not counted.
  virtual int count() = 0;
  // One entry per whole record, in file order.
  virtual std::vector<IndexEntry> fetchAll() = 0;
  // True when hash folder + file name starts at some record's hash field: the
  // duplicate check, a whole-text match where lookups by name match a prefix.
  virtual bool lookup(std::string_view hashDirAndFileName) = 0;
  // The first record whose UUID field begins with the text (a UUID's first
  // digits find its record too); empty after an ERROR record when that record
  // is cut short at the end of the index.
  virtual std::optional<std::string> findByUUID(std::string_view uuid) = 0;
  // The first record whose hash field is the hash folder and whose file name
  // begins with the search name that follows it: a name lookup, prefix and all.
  virtual std::optional<std::string> findByHashFilename(std::string_view hashDirAndName) = 0;
  // Appends one record; when the append fails, its close included, the file is
  // put back to what it held before (logged when even that fails). Call it
  // under lockWriters, like reserve and repairTail.
  virtual bool put(const IndexEntry& entry) = 0;
  // Makes room for entry's record without showing it to readers, so that a full
  // disk fails here, before the caller has changed anything, and not in put.
  virtual bool reserve(const IndexEntry& entry) = 0;
  // Cuts off a tail that is not a whole record, as a writer that died between
  // a short write and its repair leaves it, with a WARN record, and reads the
  // index again; no whole record is ever cut. Call it under lockWriters, once
  // the index is open and before any lookup. False after an ERROR record when
  // the tail is there and cannot be cut off (or the index is closed).
  virtual bool repairTail() = 0;
  // Makes the Database folder and a new, empty index, under the writers' lock.
  // An index already there is kept (WARN, false) unless force, which deletes it
  // and then the Choices, Instruments and FileTypes folders. An index that
  // force cannot delete gives false after ERROR "Unable to delete " + its path,
  // with nothing else touched, since the definitions must stay with the index
  // that lists them.
  virtual bool createDB(bool force) = 0;
  // Waits until no other writer holds the index and holds it; a writer that has
  // to wait says so once, on standard error and in the log. Take it before the
  // index is opened, so that what the holder reads is what it changes. Unheld,
  // with nothing logged, when there is no Database folder (so no index to
  // guard); unheld after an ERROR record when the lock cannot be taken; not
  // needed (see IndexLock::unneeded) for a runner that may write neither the
  // index nor its folder.
  virtual IndexLock lockWriters() = 0;
};

// Opens the index and closes it again when it goes out of scope, whichever way
// the caller leaves, so no forgotten close lets a later open return at once on
// a stale content.
class OpenIndex {
 public:
  explicit OpenIndex(IDatabase& database) : database_(database), opened_(database.open()) {}
  OpenIndex(const OpenIndex&) = delete;
  OpenIndex& operator=(const OpenIndex&) = delete;
  ~OpenIndex() {
    if (opened_) database_.closeDB();
  }

  explicit operator bool() const { return opened_; }

 private:
  IDatabase& database_;
  bool opened_;
};

}  // namespace prefly

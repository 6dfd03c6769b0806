#pragma once
// The index prefly.db: fixed-width records back to back, read whole at open.
// Positions count UTF-16 code units. Searches only accept a match where a record
// field begins (a UUID at a record's start, a hash folder at its hash field), so
// text that happens to span two records never yields a slice that is not a record.
// One object per process; commands open it just before a lookup and close it after.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/IDatabase.h"
#include "utils/FileText.h"

namespace prefly {

class Database : public IDatabase {
 public:
  static Database& getInstance();

  // baseFolder is the system tree; only tests give another one.
  explicit Database(std::string baseFolder);

  bool open() override;
  bool isOpen() override;
  void closeDB() override;
  // The one read of the index file, by open and after an append; true when it
  // was read. A failed read keeps the content of the last good one.
  bool loadDB();
  int count() override;
  std::vector<IndexEntry> fetchAll() override;
  bool lookup(std::string_view hashDirAndFileName) override;
  std::optional<std::string> findByUUID(std::string_view uuid) override;
  std::optional<std::string> findByHashFilename(std::string_view hashDirAndName) override;
  bool put(const IndexEntry& entry) override;
  bool reserve(const IndexEntry& entry) override;
  bool repairTail() override;
  bool createDB(bool force) override;
  IndexLock lockWriters() override;

  // True when a regular index file stands at databasePath (a link is not followed).
  bool indexExists() const;
  // True when anything stands at databasePath (a link is not followed).
  bool indexPathTaken() const;

  const std::string& baseFolder() const { return baseFolder_; }
  const std::string& databaseFolder() const { return databaseFolder_; }
  const std::string& databasePath() const { return databasePath_; }
  // The writers' lock file, beside the index.
  const std::string& lockPath() const { return lockPath_; }

 private:
  // Room for bytes more at the end of the open index fd; false with errno set.
  static bool reserveAtEnd(int fd, std::size_t bytes);
  // Leaves the index with only its first length bytes, so that a reader holding
  // the file mapped never loses a page under it; false with errno set when that
  // cannot be done now.
  bool keepFirst(std::size_t length) const;
  // The lock file opened for writing, made when missing; -1 with errno set.
  int openLockFile() const;
  // First match of needle whose position modulo the record width is fieldOffset.
  std::optional<std::size_t> findAligned(std::string_view needle, std::size_t fieldOffset);
  // Makes sure that the first end bytes of a mapped content read as they are,
  // checking only what was not checked yet; content that does not is decoded.
  void checkUpTo(std::size_t end);
  void decode(std::string text);
  // Length and slices of the content in UTF-16 code units.
  std::size_t length();
  bool holds(std::size_t end);
  std::string slice(std::size_t start, std::size_t width) const;
  std::optional<std::string> sliceRecord(std::size_t start, std::string_view operation);

  std::string baseFolder_;
  std::string databaseFolder_;
  std::string databaseFileName_ = "prefly.db";
  std::string databasePath_;
  std::string lockPath_;
  // The index as mapped (its bytes, checked as far as checked_), or decoded as
  // fastRead reads it once a byte that reads otherwise was found.
  std::optional<FileText> content_;
  std::size_t checked_ = 0;  // leading bytes of a mapped content that read as they are
  bool ascii_ = true;        // content_ holds one byte per code unit
  std::u16string wide_;      // a decoded content widened, only when it is not ASCII
  bool opened_ = false;
};

}  // namespace prefly

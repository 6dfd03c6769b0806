#pragma once
// One record of the index prefly.db: a UUID text of 36, a hash folder of 12 and a
// file name of 80 characters (UTF-16 code units), left-justified with blanks.
#include <string>
#include <string_view>

namespace prefly {

class IndexEntry {
 public:
  static constexpr std::size_t kUuidWidth = 36;
  static constexpr std::size_t kHashDirWidth = 12;
  static constexpr std::size_t kFileNameWidth = 80;
  static constexpr std::size_t kRecordWidth = kUuidWidth + kHashDirWidth + kFileNameWidth;

  // From one record text: trimmed, then split at 36 and 48; the file name keeps
  // no trailing blanks. A text shorter than 48 characters leaves the missing
  // fields empty (a damaged index).
  explicit IndexEntry(std::string_view record);
  // From its parts: the UUID cut to 36, the hash folder to 12 characters, the
  // file name filled with blanks up to 80.
  IndexEntry(std::string_view uuid, std::string_view hashDir, std::string_view fileName);

  const std::string& uuid() const { return uuid_; }
  const std::string& hashDir() const { return hashDir_; }
  const std::string& fileName() const { return fileName_; }

  // True when the hash field has the exact "/xx/xx/xx/xx" lower-case form, the
  // only form a path may be built from.
  bool hasValidHashDir() const { return isHashDir(hashDir_); }
  static bool isHashDir(std::string_view text);
  // True when a file name stays inside its hash folder: not empty, not "." or
  // "..", and without "/" or NUL.
  static bool isPlainFileName(std::string_view name);

  // The three texts joined with nothing between them.
  std::string toString() const;

 private:
  std::string uuid_;
  std::string hashDir_;
  std::string fileName_;
};

}  // namespace prefly

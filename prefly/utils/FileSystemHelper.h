#pragma once
// File and folder operations of prefly. Each reports its own failures (as log
// records, except appendToFile, which the log itself uses) and hands its caller
// only false or an empty optional.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "utils/FileText.h"

namespace prefly {

class FileSystemHelper {
 public:
  FileSystemHelper() = delete;

  // Appends content to folder + "/" + fileName, creating the file (not its folder).
  // A failure prints "Failed to write file :" and the reason on standard error;
  // a FIFO that no one reads is such a failure, never a wait.
  static bool appendToFile(std::string_view folder, std::string_view fileName, std::string_view content);

  // The home folder: the user database's entry for the real user id, else HOME.
  // Only an absolute folder is returned; anything else is no home at all.
  // Looked up once per run; where the database reads /etc/passwd first, that
  // file is read directly, which gives what getpwuid gives at a fraction of it.
  static std::optional<std::string> getHome();

  // The path a joined text names: repeated "/" collapse into one and a final
  // "/" is dropped. Messages show paths in this form.
  static std::string toPath(std::string_view text);

  // Creates the folder and every missing folder above it; true when it exists
  // afterwards. Failure: ERROR "Failed to create directory." with the reason.
  static bool createDirectory(std::string_view folder);

  // Deletes the tree, deepest entries first, never following a symbolic link
  // (a link, the root included, is deleted as an entry of its own). An entry
  // that cannot be deleted gets a WARN record and keeps the folders above it;
  // the result is still true. False, with nothing deleted, when the tree cannot
  // be walked: ERROR "Unable to delete directory:" + path.
  static bool deleteDirectory(std::string_view folder);

  // The whole file as UTF-8 (invalid bytes become U+FFFD), its lines joined by
  // LF CR and nothing after the last. Empty after an ERROR record when the file
  // cannot be read.
  static std::optional<std::string> fastRead(std::string_view path);

  // The file for a reader that checks only as much of it as it needs: a regular,
  // non-empty file is mapped as it is, unchecked, so a large one costs no fresh
  // memory and no pass of its own; where its bytes are not valid UTF-8 without a
  // line end, fastReadText of them is the text fastRead would give. Any other
  // file is read by fastRead, with its failures, and comes back as that text.
  static std::optional<FileText> fastMap(std::string_view path);

  // fastRead's reading of the file at path (a path already, used as it is)
  // into content, without the joining of its lines: invalid UTF-8 read as
  // U+FFFD, the line ends as they are. For readers of many files that only
  // look lines up, which reads the same in either text. Failures as fastRead's.
  static bool fastReadInto(const std::string& path, std::string& content);

  // fastRead's text of the given bytes: invalid UTF-8 read as U+FFFD and the
  // lines joined by LF CR.
  static std::string fastReadText(std::string bytes);

  // The largest file fastRead and loadText read, and the options file's bound.
  // No definition, preference or options file comes near it (CREATE refuses a
  // definition whose file would pass it); it only keeps an endless or runaway
  // file from filling memory. The index is mapped and has no such bound.
  static constexpr std::size_t kTextFileLimit = 16 * 1024 * 1024;

  // Who named the file a read is given. A file prefly finds by itself (the
  // options file, the index, the tree's definitions, the preference files) is
  // read only when it is a regular file, so nothing put in its place can stall
  // a run. A file the user names on the command line is read as Unix tools
  // read it: a pipe, a FIFO or a character device to its end, blocking (a FIFO
  // with no writer waits for one).
  enum class Origin { Found, Named };

  // Reads the regular file at path whole into content, opening it without
  // blocking, so a FIFO or a device never stalls the run. False, with the path
  // and the reason in failure, when it cannot be opened or read, is not a
  // regular file or holds more than limit bytes. Reports nothing.
  static bool readRegularFile(const std::string& path, std::size_t limit, std::string& content,
                              std::string& failure);

  // The file's lines (ending at LF, CR or CR LF), strictly UTF-8, read as its
  // origin says. An empty list after ERROR "Failed to load file : " + path when
  // it cannot be read.
  static std::vector<std::string> loadText(std::string_view path, Origin origin = Origin::Found);

  // Logs the content as an INFO record, then writes it to folder + "/" +
  // fileName, unchanged. The earlier file is replaced only once the new content
  // is complete on disk (a temporary file renamed over it), so a failed write
  // leaves it intact; the failure is printed on standard error and logged as an
  // ERROR record. The folder is never created here.
  static bool writeToFile(std::string_view folder, std::string_view fileName, std::string_view content);

  // Writes every byte to the open descriptor, going on after an interrupted
  // write. Reports nothing: false with errno set, for the caller to word.
  static bool writeAll(int fd, std::string_view bytes);

  // Puts content at path through a temporary file beside it, synced and then
  // renamed over it, so path holds the old content or the whole new one and a
  // reader holding the old file keeps it whole. A file replaced keeps its mode.
  // Reports nothing: false with errno set and the temporary file gone.
  static bool replaceFile(const std::string& path, std::string_view content);
};

}  // namespace prefly

#pragma once
// Directory listing on standard output, one line per entry:
// "DIR\t" for folders, "\t" for regular files, " [?]\t" for anything else
// (links followed), then the quoted name and a line end.

#include <filesystem>

namespace Tavi {

class FileUtils {
 public:
  FileUtils() = delete;

  // Prints nothing for a missing path or a non-directory; throws
  // std::filesystem::filesystem_error when a status cannot be read.
  static void getDirectoryContent(const std::filesystem::path& directory);
};

}  // namespace Tavi

/*
 * Prints the direct entries of a directory to stdout, one quoted name per line, and nothing for a
 * path that is missing or not a directory.
 */
#include "tavix/FileUtils.h"

#include <cstdio>
#include <string>

#include "Quoted.h"

namespace Tavi {

namespace fs = std::filesystem;

void FileUtils::getDirectoryContent(const fs::path& directory) {
  if (!fs::exists(directory) || !fs::is_directory(directory)) return;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
    // Follows symbolic links: a link to a directory is marked DIR, a dangling one [?].
    const fs::file_status status = fs::status(entry.path());
    const char* marker = fs::is_directory(status) ? "DIR\t" : fs::is_regular_file(status) ? "\t" : " [?]\t";
    const std::string line = marker + quoted(entry.path().filename().string()) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
}

}  // namespace Tavi

#pragma once
// File and folder operations of prefly. Each reports its own failures (as log
// records, except appendToFile, which the log itself uses) and hands its caller
// only false or an empty optional.
#include <optional>
#include <string>
#include <string_view>

namespace prefly {

class FileSystemHelper {
 public:
  FileSystemHelper() = delete;

  // Appends content to folder + "/" + fileName, creating the file (not its folder).
  // A failure prints "Failed to write file :" and the reason on standard error.
  static bool appendToFile(std::string_view folder, std::string_view fileName, std::string_view content);

  // The home folder: the user database's entry for the real user id, else HOME.
  // Only an absolute folder is returned; anything else is no home at all.
  static std::optional<std::string> getHome();
};

}  // namespace prefly

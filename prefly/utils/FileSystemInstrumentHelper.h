#pragma once
// The two files of one instrument, both in its hash folder under the same file
// name: the definition in the system tree and the user's preference file in the
// per-user tree, which holds "value=" and the value text, UTF-8, no line end.
// Every failure is logged here; callers see only false or an empty result.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "utils/FileSystemHelper.h"
#include "utils/KeyValuePair.h"

namespace prefly {

class FileSystemInstrumentHelper {
 public:
  FileSystemInstrumentHelper() = delete;

  static constexpr std::string_view instrumentsFolder = "/opt/Velmo/share/prefly/Instruments";

  // base + hash + "/" + file, as a path. Nothing is tested or created.
  static std::string buildPath(std::string_view base, std::string_view hash, std::string_view file);

  // The whole file, lines joined by LF CR.
  static std::optional<std::string> loadRaw(std::string_view base, std::string_view hash, std::string_view file);
  static std::optional<std::string> loadRawInstrument(std::string_view hash, std::string_view file);

  // Reads definitions one after another for a caller that only looks keys up
  // in them with getAttributeValueFromRawFile, which finds the same in the
  // file's text as in loadRawInstrument's: its lines are not joined, and one
  // path and one buffer serve every file. Failures as loadRawInstrument's.
  class DefinitionReader {
   public:
    // The definition's text, valid until the next read.
    std::optional<std::string_view> read(std::string_view hash, std::string_view file);

   private:
    std::string path_;
    std::string content_;
  };

  // The value of the first line of raw that begins with key (a plain prefix
  // test, so "default" also matches "defaultValue=1"); empty when no line
  // begins with it or that line holds no "=".
  static std::optional<std::string> getAttributeValueFromRawFile(std::string_view raw, std::string_view key);
  // The "default" of the installed definition, read from its raw text.
  static std::optional<std::string> getDefaultValue(std::string_view hash, std::string_view file);

  // The file's key=value pairs, read as its origin says; always present, empty
  // when the file cannot be read or holds no pair.
  static std::optional<std::vector<KeyValuePair>> loadSchema(
      std::string_view path, FileSystemHelper::Origin origin = FileSystemHelper::Origin::Found);
  // Empty when the joined path is not valid.
  static std::optional<std::vector<KeyValuePair>> loadSchema(std::string_view base, std::string_view hash,
                                                             std::string_view file);

  // The first key=value pair of the user's file. Read as stored: unlike a
  // definition, "//" in the value stays as it is.
  static std::optional<KeyValuePair> loadUserPreference(std::string_view hash, std::string_view file);

  // Creates the hash folder as needed and writes the definition text. A text
  // holding a CR or LF outside the CR LF line ends is refused.
  static bool writeInstrument(std::string_view hash, std::string_view file, std::string_view content);
  // Creates the user's folders as needed and writes "value=" + value. A value
  // holding a CR or LF is refused: it could not be read back.
  static bool writeUserPreference(std::string_view hash, std::string_view file, std::string_view value);
};

}  // namespace prefly

#pragma once
// Lists of key=value items: the lines of a definition, catalogue or preference
// file, and the comma list of the command line. A bad item is logged and left
// out; nothing here fails towards its caller.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "utils/KeyValuePair.h"

namespace prefly {

class KeyValuePairUtils {
 public:
  KeyValuePairUtils() = delete;

  // File lines, in order: each trimmed (blank lines skipped silently), every "//"
  // made "/", then split. Duplicate keys are all kept.
  static std::vector<KeyValuePair> processKeyValuePairs(const std::vector<std::string>& lines);
  // A comma list: the whole text trimmed, cut at ",", empty items skipped, the
  // items themselves neither trimmed nor rewritten.
  static std::vector<KeyValuePair> processKeyValuePairs(std::string_view text);

  // The text before / after the first "="; empty after the WARN record
  // "Bad key/value format." when there is none.
  static std::optional<std::string> extractKey(std::string_view item);
  static std::optional<std::string> extractValue(std::string_view item);
};

}  // namespace prefly

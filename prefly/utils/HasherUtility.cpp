/*
 * Hashes a text to 32 bits and prints the four bytes as nested folder names.
 */
#include "utils/HasherUtility.h"

#include <cstdio>

#include "commons/Text.h"

namespace prefly {

std::string HasherUtility::generateDirectoryHash(std::string_view text) {
  return generateDirectoryHash(calculateHashCode(text));
}

std::string HasherUtility::generateDirectoryHash(std::int32_t hash) {
  // Unsigned, so a negative hash shifts as a plain bit pattern: -1 gives "/ff/ff/ff/ff", and
  // 0xD6D42A3B gives "/3b/2a/d4/d6".
  const auto bits = static_cast<std::uint32_t>(hash);
  // The path needs 13 bytes with its closing NUL.
  char folder[16];
  std::snprintf(folder, sizeof folder, "/%02x/%02x/%02x/%02x", static_cast<unsigned>(bits & 0xFFu),
                static_cast<unsigned>((bits >> 8) & 0xFFu), static_cast<unsigned>((bits >> 16) & 0xFFu),
                static_cast<unsigned>((bits >> 24) & 0xFFu));
  return folder;
}

std::int32_t HasherUtility::calculateHashCode(std::string_view text) { return text::hashCode(text); }

}  // namespace prefly

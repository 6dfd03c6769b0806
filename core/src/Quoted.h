#pragma once
// The quoted form of names in events and listings: double quotes around the
// text, a backslash before any double quote or backslash inside.

#include <string>

namespace Tavi {

inline std::string quoted(const std::string& text) {
  std::string result = "\"";
  for (const char character : text) {
    if (character == '"' || character == '\\') result += '\\';
    result += character;
  }
  result += '"';
  return result;
}

}  // namespace Tavi

#pragma once
// Test helper: attribute maps and definition texts from lines, the way a
// definition file's lines reach the conversion.
#include <initializer_list>
#include <string>
#include <vector>

#include "LogFile.h"
#include "utils/AttributeMapUtils.h"
#include "utils/KeyValuePairUtils.h"

namespace prefly::testing {

inline std::vector<KeyValuePair> pairsOf(std::initializer_list<std::string> lines) {
  return KeyValuePairUtils::processKeyValuePairs(std::vector<std::string>(lines));
}

// Converted only; null when the conversion fails.
inline AttributeMapPtr convertedOf(std::initializer_list<std::string> lines) {
  return AttributeMapUtils::convert(pairsOf(lines));
}

// Converted and validated; null when either fails.
inline AttributeMapPtr validatedOf(std::initializer_list<std::string> lines) {
  AttributeMapPtr map = convertedOf(lines);
  if (!map || !AttributeMapUtils::normalizeAttributes(*map)) return nullptr;
  return map;
}

// Lines joined by CR LF, no line end after the last: a definition text.
inline std::string crlf(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  return text;
}

// True when the log holds a record of the level whose message is exactly message.
inline bool hasRecord(const std::string& log, const std::string& level, const std::string& message) {
  const std::string marker = ") " + level + " [main] " + message + "\n";
  return log.find(marker) != std::string::npos;
}

// The same for ERROR records, which carry "->class.operation(): " and end in " \n".
inline bool hasError(const std::string& log, const std::string& place, const std::string& message) {
  const std::string marker = ") ERROR [main] ->com.velmosoft.prefly." + place + "(): " + message + " \n";
  return log.find(marker) != std::string::npos;
}

}  // namespace prefly::testing

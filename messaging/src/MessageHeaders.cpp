/*
 * Stores headers in a map copied at construction, with the insert-once rule enforced in setHeader
 * alone. Code that writes through getHeaders bypasses that rule.
 */
#include "tavix/MessageHeaders.h"

#include <cstdio>

#include "tavix/Logger.h"

namespace Tavi {

MessageHeaders::MessageHeaders(std::map<std::string, std::string>& headers) : headers(headers) {}

std::map<std::string, std::string>& MessageHeaders::getHeaders() { return headers; }

bool MessageHeaders::contains(const std::string& name) { return headers.count(name) != 0; }

std::string MessageHeaders::getHeader(const std::string& name) {
  const auto found = headers.find(name);
  if (found == headers.end()) {
    Logger::debug("MessageHeaders::get() failed, ItemPart with partName [%s] not present.", name.c_str());
    return "NOT_FOUND";
  }
  // Printed whatever the logger's settings: readers of standard output rely on it.
  std::printf("%s = [%s]\n", name.c_str(), found->first.c_str());
  // Flushed at once so that a reader on a pipe sees the line without waiting for the buffer to
  // fill.
  std::fflush(stdout);
  return found->second;
}

bool MessageHeaders::setHeader(const std::string& name, const std::string& value) {
  if (contains(name)) {
    Logger::debug("MessageHeaders::put() name [%s] already present, can't overwrite.", name.c_str());
    return false;
  }
  // emplace would not overwrite either; the check above is what yields the log record and the
  // false result.
  headers.emplace(name, value);
  return true;
}

}  // namespace Tavi

#pragma once
// The named headers of a message, insert-once: a stored header is never
// overwritten. Names compare by exact bytes, so case matters. Not locked.

#include <map>
#include <string>

namespace Tavi {

class MessageHeaders {
 public:
  // Starts with a copy; the caller's map is left alone.
  explicit MessageHeaders(std::map<std::string, std::string>& headers);

  // The object's own map; changes through it change the object.
  std::map<std::string, std::string>& getHeaders();
  bool contains(const std::string& name);
  // "NOT_FOUND" when absent (use contains to tell a header of that value
  // apart). A found header prints "<name> = [<name>]" on standard output.
  std::string getHeader(const std::string& name);
  // False, keeping the stored value, when name is present.
  bool setHeader(const std::string& name, const std::string& value);

 private:
  std::map<std::string, std::string> headers;
};

}  // namespace Tavi

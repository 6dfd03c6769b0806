#pragma once
// Reads properties text (the options file): one byte per character (ISO-8859-1),
// "#" and "!" comment lines, backslash continuation lines, key and value split at
// the first unescaped "=", ":" or blank, backslash escapes including \uXXXX.
// Keys and values come back as UTF-8; a repeated key keeps its last value.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace prefly {

class PropertiesReader {
 public:
  PropertiesReader() = delete;

  using Properties = std::map<std::string, std::string>;

  // Empty when the text is malformed (a \u not followed by four hex digits).
  static std::optional<Properties> parse(std::string_view bytes);

  // Reads and parses the file; empty when it cannot be opened or read (missing,
  // unreadable, a folder, anything but a regular file, larger than any options
  // file) or is malformed. Reports nothing.
  static std::optional<Properties> load(const std::string& path);
};

}  // namespace prefly

#pragma once
// The error value behind every ERROR record: an optional message and the place
// where the error arose, as the dotted class name and the operation's name.
#include <optional>
#include <string>
#include <string_view>

namespace prefly {

struct ErrorInfo {
  std::optional<std::string> message;  // absent prints as "null"
  std::string className;               // e.g. "com.velmosoft.prefly.database.Database"
  std::string operation;               // e.g. "isOpen"

  // classPath is the class below the product package: "database.Database",
  // "Constants" (no package), "cli.commands.SetUserPreference".
  static ErrorInfo at(std::string_view classPath, std::string_view operation,
                      std::optional<std::string> message) {
    return ErrorInfo{std::move(message), "com.velmosoft.prefly." + std::string(classPath), std::string(operation)};
  }
};

}  // namespace prefly

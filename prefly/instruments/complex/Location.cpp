/*
 * Stores a screen position as its default text once that text has been shown to split at a sign.
 * The constructor goes through the same check as later callers.
 */
#include "instruments/complex/Location.h"

#include <memory>
#include <string>

#include "attributes/values/StringValue.h"
#include "commons/Logger.h"

namespace prefly {

Location::Location(const AttributeMap& attributes) : Instrument(attributes, Stereotypes::Location) {
  setDefault(textOf(attributes, "default").value_or("+0+0"));
}

std::optional<Pair> Location::getPairFromLiteral(std::string_view literal) {
  const std::size_t delimiter = literal.find_last_of("+-");
  if (delimiter == std::string_view::npos) {
    Logger::warning("Unable to find delimiter from input-string=" + std::string(literal));
    return std::nullopt;
  }
  // The sign stays with the second half: +10-20 splits at index 3 into +10 and -20.
  return Pair(std::string(literal.substr(0, delimiter)), std::string(literal.substr(delimiter)));
}

void Location::setDefault(std::string_view literal) {
  if (!getPairFromLiteral(literal)) {
    Logger::warning("Default Attribute, Invalid Location Literal :" + std::string(literal));
    return;
  }
  addAttribute("default", std::make_shared<StringValue>(literal), Stereotypes::Location);
}

}  // namespace prefly

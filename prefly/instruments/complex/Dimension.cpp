#include "instruments/complex/Dimension.h"

#include <memory>
#include <string>

#include "attributes/values/StringValue.h"
#include "commons/Logger.h"

namespace prefly {

Dimension::Dimension(const AttributeMap& attributes) : Instrument(attributes, Stereotypes::Dimension) {
  setDefault(textOf(attributes, "default").value_or("1.0x1.0"));
}

std::optional<Pair> Dimension::getPairFromLiteral(std::string_view literal) {
  // "x" is one code unit, so a byte position before the last byte is a code
  // unit position before the last code unit.
  const std::size_t delimiter = literal.size() < 2 ? std::string_view::npos : literal.substr(0, literal.size() - 1).find('x');
  if (delimiter == std::string_view::npos) {
    Logger::warning("Unable to find delimiter from input-string=" + std::string(literal));
    return std::nullopt;
  }
  return Pair(std::string(literal.substr(0, delimiter)), std::string(literal.substr(delimiter + 1)));
}

void Dimension::setDefault(std::string_view literal) {
  if (!getPairFromLiteral(literal)) {
    Logger::warning("Default Attribute, Invalid Dimension Literal :" + std::string(literal));
    return;
  }
  addAttribute("default", std::make_shared<StringValue>(literal), Stereotypes::Dimension);
}

}  // namespace prefly

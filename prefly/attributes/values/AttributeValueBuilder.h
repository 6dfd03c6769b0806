#pragma once
// Turns the text a user gives to SET into the value kind that a stereotype
// expects: text kinds take it as it is, Number and Choice read a whole number,
// Decimal and Gauge a float, Logical a boolean. A stereotype without a value kind
// (Image, Catalog, Undefined) or a text that does not read gives nothing, after
// one ERROR record.
#include <optional>
#include <string_view>

#include "attributes/values/IAttributeValue.h"
#include "stereotype/Stereotypes.h"

namespace prefly {

class AttributeValueBuilder {
 public:
  AttributeValueBuilder() = delete;

  // Null when no value was made. An absent text is kept as the empty text by
  // the text kinds and reads as false for Logical.
  static IAttributeValuePtr builtWithStringValue(std::optional<std::string_view> text, Stereotypes stereotype);
};

}  // namespace prefly

#pragma once
// Makes attributes from texts or from ready values. The text builders hand a
// text that does not read back as a failure, unlogged: their callers decide
// what it means. buildWithAttributeValue also decides which value types a
// stereotype accepts.
#include <optional>
#include <string_view>

#include "attributes/IAttribute.h"
#include "attributes/values/Conversion.h"
#include "stereotype/Stereotypes.h"

namespace prefly {

class AttributeBuilder {
 public:
  AttributeBuilder() = delete;

  // An absent text becomes the empty text.
  static IAttributePtr buildString(std::string_view name, std::optional<std::string_view> text);
  static Conversion<IAttributePtr> buildInteger(std::string_view name, std::string_view text);
  static Conversion<IAttributePtr> buildFloat(std::string_view name, std::string_view text);
  // True exactly for "true" in any letter case.
  static IAttributePtr buildBoolean(std::string_view name, std::optional<std::string_view> text);
  // An absent text gives a new random UUID.
  static Conversion<IAttributePtr> buildUUID(std::string_view name, std::optional<std::string_view> text);

  // The attribute keeps the given value object itself. Null when the stereotype
  // does not take the value's type: silently for text, whole-number, float and
  // boolean values (the caller reports it), after an ERROR record for UUID and
  // NULL values, which no stereotype takes.
  static IAttributePtr buildWithAttributeValue(std::string_view name, const IAttributeValuePtr& value,
                                               Stereotypes stereotype);
};

}  // namespace prefly

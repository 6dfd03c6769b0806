/*
 * Reads the text first and builds the attribute only from a successful result, so the constructor
 * gets a real value.
 */
#include "attributes/FloatAttribute.h"

namespace prefly {

Conversion<std::shared_ptr<const FloatAttribute>> FloatAttribute::fromText(std::string_view name,
                                                                         std::string_view text) {
  auto decimal = FloatValue::getValueFromString(text);
  // The failure is moved on unchanged, only under the attribute's result type.
  if (!decimal) return Conversion<std::shared_ptr<const FloatAttribute>>::fail(std::move(decimal.failure));
  return Conversion<std::shared_ptr<const FloatAttribute>>::success(
      std::make_shared<FloatAttribute>(name, std::make_shared<FloatValue>(*decimal.value)));
}

}  // namespace prefly

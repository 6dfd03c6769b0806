/*
 * Makes an integer attribute from text in two steps: the strict reader gives a number or a reason,
 * and only a number is wrapped, so the value pointer is never null here.
 */
#include "attributes/IntegerAttribute.h"

namespace prefly {

Conversion<std::shared_ptr<const IntegerAttribute>> IntegerAttribute::fromText(std::string_view name,
                                                                             std::string_view text) {
  auto number = IntegerValue::getValueFromString(text);
  if (!number) return Conversion<std::shared_ptr<const IntegerAttribute>>::fail(std::move(number.failure));
  return Conversion<std::shared_ptr<const IntegerAttribute>>::success(
      std::make_shared<IntegerAttribute>(name, std::make_shared<IntegerValue>(*number.value)));
}

}  // namespace prefly

#pragma once
// An attribute holding a 32-bit float.
#include <memory>
#include <string_view>

#include "attributes/AbstractAttribute.h"
#include "attributes/values/Conversion.h"
#include "attributes/values/FloatValue.h"

namespace prefly {

class FloatAttribute : public AbstractAttribute {
 public:
  // The value must not be null.
  FloatAttribute(std::string_view name, std::shared_ptr<const FloatValue> value)
      : AbstractAttribute(name, std::move(value)) {}

  // From a float text; the failure is handed back, not logged.
  static Conversion<std::shared_ptr<const FloatAttribute>> fromText(std::string_view name, std::string_view text);
};

}  // namespace prefly

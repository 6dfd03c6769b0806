#pragma once
// An attribute holding a 32-bit whole number.
#include <memory>
#include <string_view>

#include "attributes/AbstractAttribute.h"
#include "attributes/values/Conversion.h"
#include "attributes/values/IntegerValue.h"

namespace prefly {

class IntegerAttribute : public AbstractAttribute {
 public:
  // The value must not be null.
  IntegerAttribute(std::string_view name, std::shared_ptr<const IntegerValue> value)
      : AbstractAttribute(name, std::move(value)) {}

  // From a decimal text read strictly; the failure is handed back, not logged.
  static Conversion<std::shared_ptr<const IntegerAttribute>> fromText(std::string_view name, std::string_view text);
};

}  // namespace prefly

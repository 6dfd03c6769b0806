#pragma once
// An attribute holding a logical value.
#include <memory>
#include <string_view>

#include "attributes/AbstractAttribute.h"
#include "attributes/values/BooleanValue.h"

namespace prefly {

class BooleanAttribute : public AbstractAttribute {
 public:
  // The value must not be null.
  BooleanAttribute(std::string_view name, std::shared_ptr<const BooleanValue> value)
      : AbstractAttribute(name, std::move(value)) {}
  BooleanAttribute(std::string_view name, bool value)
      : AbstractAttribute(name, std::make_shared<BooleanValue>(value)) {}
};

}  // namespace prefly

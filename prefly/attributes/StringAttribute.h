#pragma once
// An attribute holding a text value.
#include <memory>
#include <string_view>

#include "attributes/AbstractAttribute.h"
#include "attributes/values/StringValue.h"

namespace prefly {

class StringAttribute : public AbstractAttribute {
 public:
  // A null value is kept as the empty text.
  StringAttribute(std::string_view name, std::shared_ptr<const StringValue> value)
      : AbstractAttribute(name, value ? std::move(value) : std::make_shared<StringValue>(std::nullopt)) {}
};

}  // namespace prefly

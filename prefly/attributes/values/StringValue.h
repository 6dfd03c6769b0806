#pragma once
// A text value. Its float reading is always 0.0, whatever the text says.
#include <optional>
#include <string>
#include <string_view>

#include "attributes/values/AbstractValue.h"

namespace prefly {

class StringValue : public AbstractValue {
 public:
  // An absent text is kept as the empty text.
  explicit StringValue(std::optional<std::string_view> text)
      : AbstractValue(Types::String), value_(text.value_or(std::string_view())) {}

  const std::string& getValue() const { return value_; }
  std::optional<std::string> getValueAsString() const override { return value_; }

 private:
  const std::string value_;
};

}  // namespace prefly

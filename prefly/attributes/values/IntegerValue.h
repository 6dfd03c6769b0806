#pragma once
// A 32-bit signed whole number.
#include <cstdint>
#include <string_view>

#include "attributes/values/AbstractValue.h"
#include "attributes/values/Conversion.h"

namespace prefly {

class IntegerValue : public AbstractValue {
 public:
  explicit IntegerValue(std::int32_t value) : AbstractValue(Types::Integer), value_(value) {}

  // Strict: an optional "+" or "-", then one or more digits 0-9, within the
  // 32-bit range. Fails with: For input string: "<text>".
  static Conversion<std::int32_t> getValueFromString(std::string_view text);

  std::int32_t getValue() const { return value_; }
  std::optional<std::string> getValueAsString() const override;
  // The nearest float: 16777217 reads as 16777216.0.
  float getValueAsFloat() const override { return static_cast<float>(value_); }

 private:
  const std::int32_t value_;
};

}  // namespace prefly

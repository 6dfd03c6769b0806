#pragma once
// A logical value: "true" or "false", 1.0 or 0.0.
#include <optional>
#include <string_view>

#include "attributes/values/AbstractValue.h"

namespace prefly {

class BooleanValue : public AbstractValue {
 public:
  explicit BooleanValue(bool value) : AbstractValue(Types::Boolean), value_(value) {}

  // True exactly for "true" in any letter case; every other text, and none,
  // is false. Never fails.
  static bool getValueFromString(std::optional<std::string_view> text);

  bool getValue() const { return value_; }
  std::optional<std::string> getValueAsString() const override { return std::string(value_ ? "true" : "false"); }
  float getValueAsFloat() const override { return value_ ? 1.0f : 0.0f; }

 private:
  const bool value_;
};

}  // namespace prefly

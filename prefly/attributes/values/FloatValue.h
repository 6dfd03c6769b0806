#pragma once
// A 32-bit float. Its text is the shortest decimal that reads back as the same
// float, with at least one fractional digit: "5.0", "0.001", "9999999.0", and
// outside 0.001 <= |x| < 10^7 one digit before the point and an exponent:
// "1.0E7", "1.0E-4". Also "NaN", "Infinity", "-Infinity", "-0.0".
#include <string>
#include <string_view>

#include "attributes/values/AbstractValue.h"
#include "attributes/values/Conversion.h"

namespace prefly {

class FloatValue : public AbstractValue {
 public:
  explicit FloatValue(float value) : AbstractValue(Types::Float), value_(value) {}

  // Blanks (codes up to U+0020) at both ends are ignored; then an optional sign
  // and "NaN", "Infinity", a decimal with optional fraction and "e"/"E" exponent,
  // or a hexadecimal "0x...p..." literal, optionally ending in f, F, d or D.
  // Rounds to the nearest float (too large: infinity, too small: zero); the
  // decimal point is always ".", whatever the locale. Failure messages:
  // "empty String", "multiple points", For input string: "<trimmed text>".
  static Conversion<float> getValueFromString(std::string_view text);

  // The text form described above, for any float.
  static std::string toText(float value);

  float getValue() const { return value_; }
  std::optional<std::string> getValueAsString() const override { return toText(value_); }
  float getValueAsFloat() const override { return value_; }

 private:
  const float value_;
};

}  // namespace prefly

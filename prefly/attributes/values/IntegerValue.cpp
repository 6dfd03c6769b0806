/*
 * Converts between text and 32-bit whole numbers; malformed and out-of-range texts fail with the
 * same message.
 */
#include "attributes/values/IntegerValue.h"

#include <string>

namespace prefly {

Conversion<std::int32_t> IntegerValue::getValueFromString(std::string_view text) {
  const auto invalid = [&] { return Conversion<std::int32_t>::fail("For input string: \"" + std::string(text) + "\""); };
  std::size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  // A lone sign ends here too, like the empty text.
  if (at == text.size()) return invalid();
  // Accumulated as a negative number, which reaches -2147483648 without overflow.
  std::int64_t value = 0;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c < '0' || c > '9') return invalid();
    value = value * 10 - (c - '0');
    // Checked after each digit, so a long text cannot overflow the 64-bit total.
    if (value < INT32_MIN) return invalid();
  }
  if (!negative) {
    // "2147483648" passes the loop as -2147483648 but has no positive 32-bit form, so it fails
    // here; "-2147483648" is accepted.
    if (-value > INT32_MAX) return invalid();
    value = -value;
  }
  return Conversion<std::int32_t>::success(static_cast<std::int32_t>(value));
}

std::optional<std::string> IntegerValue::getValueAsString() const { return std::to_string(value_); }

}  // namespace prefly

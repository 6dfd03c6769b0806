// Reads any text as a float, a whole number and a UUID; whatever reads must
// print as a text that reads back as the same datum.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "attributes/values/FloatValue.h"
#include "attributes/values/IntegerValue.h"
#include "attributes/values/Uuid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  using namespace prefly;

  if (const auto decimal = FloatValue::getValueFromString(text)) {
    const float value = *decimal.value;
    const auto back = FloatValue::getValueFromString(FloatValue::toText(value));
    if (!back) std::abort();
    if (std::isnan(value) != std::isnan(*back.value)) std::abort();
    if (!std::isnan(value) && std::memcmp(&value, &*back.value, sizeof value) != 0) std::abort();
  }
  if (const auto number = IntegerValue::getValueFromString(text)) {
    const auto back = IntegerValue::getValueFromString(*IntegerValue(*number.value).getValueAsString());
    if (!back || *back.value != *number.value) std::abort();
  }
  if (const auto uuid = Uuid::fromString(text)) {
    const auto back = Uuid::fromString(uuid.value->toString());
    if (!back || !(*back.value == *uuid.value)) std::abort();
  }
  return 0;
}

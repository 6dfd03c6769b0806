/*
 * Splits an item at its first "=" into a key and a value, which can then be joined again, shown or
 * hashed.
 */
#include "utils/KeyValuePair.h"

#include "commons/Logger.h"
#include "commons/Text.h"

namespace prefly {

std::optional<KeyValuePair> KeyValuePair::buildForLine(std::string_view item) {
  const std::size_t equals = item.find('=');
  if (equals == std::string_view::npos) {
    std::string message = "Failed parsing the line '";
    message += item;
    message += "'. Format is invalid.";
    Logger::error(ErrorInfo::at("utils.KeyValuePair", "buildForLine", std::move(message)));
    return std::nullopt;
  }
  // For "a=b=c" equals is 1, giving "a" and "b=c". For "a=" the value starts at the item's length,
  // which substr accepts as empty.
  return KeyValuePair(std::string(item.substr(0, equals)), std::string(item.substr(equals + 1)));
}

std::string KeyValuePair::serialize() const { return key_ + "=" + value_; }

std::string KeyValuePair::toString() const { return "Pair{key='" + key_ + "', value='" + value_ + "'}"; }

// Computed unsigned, because signed overflow is undefined. Key "a" and value "b" give 31 * (31 +
// 97) + 98 = 4066.
std::int32_t KeyValuePair::hashCode() const {
  const std::uint32_t keyHash = static_cast<std::uint32_t>(text::hashCode(key_));
  const std::uint32_t valueHash = static_cast<std::uint32_t>(text::hashCode(value_));
  return static_cast<std::int32_t>(31u * (31u + keyHash) + valueHash);
}

}  // namespace prefly

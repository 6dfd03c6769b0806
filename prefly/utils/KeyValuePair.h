#pragma once
// One key=value item split at its first "=". Key and value are kept exactly as
// they stood (no trimming, no unquoting); either may be empty and the value may
// hold further "=". Made only by buildForLine, never changed afterwards.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace prefly {

class KeyValuePair {
 public:
  // Empty, after an ERROR record, when the item holds no "=".
  static std::optional<KeyValuePair> buildForLine(std::string_view item);

  const std::string& key() const { return key_; }
  const std::string& value() const { return value_; }

  // key + "=" + value: gives back the line the pair was read from.
  std::string serialize() const;
  // "Pair{key='K', value='V'}", for debug texts.
  std::string toString() const;
  // 31 * (31 + hash(key)) + hash(value), wrapping at 32 bits.
  std::int32_t hashCode() const;

  bool operator==(const KeyValuePair& other) const = default;

 private:
  KeyValuePair(std::string key, std::string value) : key_(std::move(key)), value_(std::move(value)) {}

  std::string key_;
  std::string value_;
};

}  // namespace prefly

#pragma once
// A 128-bit UUID. Its text is 36 lower-case hexadecimal characters in groups of
// 8, 4, 4, 4 and 12 joined by "-".
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "attributes/values/Conversion.h"

namespace prefly {

class Uuid {
 public:
  Uuid(std::uint64_t mostSignificant, std::uint64_t leastSignificant)
      : most_(mostSignificant), least_(leastSignificant) {}

  // A new random version-4 UUID.
  static Uuid randomUUID();

  // Five groups of hexadecimal digits (either case) joined by "-". A group may be
  // shorter than its canonical width (8, 4, 4, 4, 12) and reads as if zero-padded;
  // an empty or longer group, a sign, a blank or any other character fails with
  // "Invalid UUID string: " and the text.
  static Conversion<Uuid> fromString(std::string_view text);

  std::string toString() const;

  std::uint64_t mostSignificantBits() const { return most_; }
  std::uint64_t leastSignificantBits() const { return least_; }

  bool operator==(const Uuid& other) const = default;

 private:
  std::uint64_t most_;
  std::uint64_t least_;
};

}  // namespace prefly

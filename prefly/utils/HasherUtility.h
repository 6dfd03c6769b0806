#pragma once
// The hashed storage location of an instrument name: four folder levels, one per
// byte of the name's 32-bit text hash, lowest byte first ("/3b/2a/d4/d6"). The
// text is hashed as given; callers lower-case the name first.
#include <cstdint>
#include <string>
#include <string_view>

namespace prefly {

class HasherUtility {
 public:
  HasherUtility() = delete;

  // Always 12 characters: "/", two lower-case hex digits, four times.
  static std::string generateDirectoryHash(std::string_view text);
  static std::string generateDirectoryHash(std::int32_t hash);

  // h = 31 * h + c over the UTF-16 code units, from 0, wrapping at 32 bits.
  static std::int32_t calculateHashCode(std::string_view text);
};

}  // namespace prefly

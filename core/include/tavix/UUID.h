#pragma once
// A value-type UUID: drawn at random or read back from text.

#include <string>

#include "tavix/sole.h"

namespace Tavi {

class UUID {
 public:
  UUID();  // a new random version-4 UUID
  // Unreadable text gives the nil UUID.
  explicit UUID(const std::string& text);

  std::string toString() const;
  std::string getPrettyString() const;
  bool equals(const UUID& other) const;

 private:
  sole::uuid value;
};

}  // namespace Tavi

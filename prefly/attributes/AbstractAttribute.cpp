/*
 * Compares, hashes and prints attributes; equality and hash both rest on name and value type, so
 * they must change together.
 */
#include "attributes/AbstractAttribute.h"

#include <typeinfo>

#include "commons/Text.h"

namespace prefly {

bool AbstractAttribute::equals(const IAttribute* other) const {
  if (other == this) return true;
  // typeid of the dereferenced pointers compares the concrete classes, not the interface.
  if (other == nullptr || typeid(*other) != typeid(*this)) return false;
  return other->getName() == name_ && other->getType() == getType();
}

std::int32_t AbstractAttribute::hashCode() const {
  const auto nameHash = static_cast<std::uint32_t>(text::hashCode(name_));
  const auto typeHash = static_cast<std::uint32_t>(getType().ordinal() + 1);
  // Unsigned arithmetic wraps where signed overflow would be undefined. A name hash of 0 with
  // Integer (ordinal 2) gives 31 * 31 + 3 = 964.
  return static_cast<std::int32_t>(31u * (31u + nameHash) + typeHash);
}

std::string AbstractAttribute::toString() const {
  return name_ + "=" + value_->toString().value_or("null");
}

}  // namespace prefly

/*
 * Keeps one sole::uuid; text without a dash becomes the all-zero value, not an error, and equality
 * compares canonical texts.
 */
#include "tavix/UUID.h"

namespace Tavi {

UUID::UUID() : value(sole::uuid4()) {}

UUID::UUID(const std::string& text) : value(sole::rebuild(text)) {}

std::string UUID::toString() const { return value.str(); }

std::string UUID::getPrettyString() const { return value.pretty(); }

bool UUID::equals(const UUID& other) const { return toString() == other.toString(); }

}  // namespace Tavi

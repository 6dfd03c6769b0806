#pragma once
// The attribute map of a definition: attribute name (the key exactly as written,
// case-sensitive and untrimmed) to attribute, at most one per name, no order.
// The parser and the builder share one map, so it travels as a shared pointer.
#include <memory>
#include <string>
#include <unordered_map>

#include "attributes/IAttribute.h"

namespace prefly {

using AttributeMap = std::unordered_map<std::string, IAttributePtr>;
using AttributeMapPtr = std::shared_ptr<AttributeMap>;

}  // namespace prefly

#pragma once
// A typed value of an attribute. Values never change after construction and have
// no equality of their own; they are shared between the attributes and maps
// that hold them.
#include <memory>
#include <optional>
#include <string>

#include "Types.h"

namespace prefly {

class IAttributeValue {
 public:
  virtual ~IAttributeValue() = default;

  // The text form: the same text as getValueAsString.
  virtual std::optional<std::string> toString() const = 0;
  virtual float getValueAsFloat() const = 0;
  // The value as text, or nothing for a value without text.
  virtual std::optional<std::string> getValueAsString() const = 0;
  virtual Types getType() const = 0;
};

using IAttributeValuePtr = std::shared_ptr<const IAttributeValue>;

}  // namespace prefly

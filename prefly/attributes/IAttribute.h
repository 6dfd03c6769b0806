#pragma once
// One named, typed entry of a schema. Attributes never change after
// construction and are shared between the attribute maps and schemas that hold
// them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Types.h"
#include "attributes/values/IAttributeValue.h"

namespace prefly {

class IAttribute {
 public:
  virtual ~IAttribute() = default;

  virtual const std::string& getName() const = 0;
  // Always present.
  virtual const IAttributeValuePtr& getValue() const = 0;
  virtual Types getType() const = 0;
  virtual std::optional<std::string> getValueAsString() const = 0;
  virtual float getValueAsFloat() const = 0;

  // Same object, or same concrete kind, same name and same value type; the
  // values' contents are not compared. An absent other is never equal.
  virtual bool equals(const IAttribute* other) const = 0;
  // Equal attributes hash alike.
  virtual std::int32_t hashCode() const = 0;
  // name=value text, the line a schema writes; a value without text shows as null.
  virtual std::string toString() const = 0;
};

using IAttributePtr = std::shared_ptr<const IAttribute>;

}  // namespace prefly

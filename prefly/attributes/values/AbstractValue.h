#pragma once
// Base of the six value kinds: the type tag, fixed per kind. Each kind holds its
// own datum. A kind that does not replace them reads as 0.0 and as no text.
#include "attributes/values/IAttributeValue.h"

namespace prefly {

class AbstractValue : public IAttributeValue {
 public:
  std::optional<std::string> toString() const override { return getValueAsString(); }
  float getValueAsFloat() const override { return 0.0f; }
  std::optional<std::string> getValueAsString() const override { return std::nullopt; }
  Types getType() const override { return type_; }

 protected:
  explicit AbstractValue(Types type) : type_(type) {}

 private:
  const Types type_;
};

}  // namespace prefly

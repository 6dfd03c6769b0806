#pragma once
// Base of the attribute kinds: a name and one value, both fixed at construction.
#include <string>
#include <string_view>

#include "attributes/IAttribute.h"

namespace prefly {

class AbstractAttribute : public IAttribute {
 public:
  const std::string& getName() const override { return name_; }
  const IAttributeValuePtr& getValue() const override { return value_; }
  Types getType() const override { return value_->getType(); }
  std::optional<std::string> getValueAsString() const override { return value_->getValueAsString(); }
  float getValueAsFloat() const override { return value_->getValueAsFloat(); }

  bool equals(const IAttribute* other) const override;
  std::int32_t hashCode() const override;
  std::string toString() const override;

 protected:
  // The value must not be null; the kinds guarantee it.
  AbstractAttribute(std::string_view name, IAttributeValuePtr value) : name_(name), value_(std::move(value)) {}

 private:
  const std::string name_;
  const IAttributeValuePtr value_;
};

}  // namespace prefly

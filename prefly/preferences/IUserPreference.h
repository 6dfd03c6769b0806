#pragma once
// One named setting as the commands see it: its value read as an attribute and
// replaced by a typed value. getValue never gives null: a setting without a value
// gives the notPresent=null placeholder.
#include "attributes/IAttribute.h"
#include "attributes/values/IAttributeValue.h"

namespace prefly {

class IUserPreference {
 public:
  virtual ~IUserPreference() = default;

  virtual IAttributePtr getValue() const = 0;
  // False when the setting refused the value (the reason is in the log); the
  // earlier value then stays.
  virtual bool setValue(const IAttributeValuePtr& value) = 0;
};

}  // namespace prefly

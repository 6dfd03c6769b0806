#pragma once
// Stands for a value an instrument does not have. Its name is always
// "notPresent" and its text form is notPresent=null.
#include <memory>

#include "attributes/AbstractAttribute.h"
#include "attributes/values/NullValue.h"

namespace prefly {

class NullNotPresentAttribute : public AbstractAttribute {
 public:
  NullNotPresentAttribute() : AbstractAttribute("notPresent", std::make_shared<NullValue>()) {}

  std::string toString() const override { return getName() + "=null"; }
};

}  // namespace prefly

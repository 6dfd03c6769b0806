#pragma once
// The absent value: no text, 0.0.
#include "attributes/values/AbstractValue.h"

namespace prefly {

class NullValue : public AbstractValue {
 public:
  NullValue() : AbstractValue(Types::Null) {}
};

}  // namespace prefly

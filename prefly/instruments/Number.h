#pragma once
// A whole-number setting.
#include "instruments/Instrument.h"

namespace prefly {

class Number : public Instrument {
 public:
  explicit Number(const AttributeMap& attributes);

};

}  // namespace prefly

#pragma once
// A true/false setting.
#include "instruments/Instrument.h"

namespace prefly {

class Logical : public Instrument {
 public:
  explicit Logical(const AttributeMap& attributes);

};

}  // namespace prefly

#pragma once
// A decimal setting (a 32-bit float).
#include "instruments/Instrument.h"

namespace prefly {

class Decimal : public Instrument {
 public:
  explicit Decimal(const AttributeMap& attributes);

};

}  // namespace prefly

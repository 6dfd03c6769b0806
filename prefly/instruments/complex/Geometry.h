#pragma once
// A window geometry such as 640x480+10+10. Only the default is taken from the
// map ("1x1+0+0" when there is none); every literal is accepted as it is.
#include <string_view>

#include "instruments/Instrument.h"

namespace prefly {

class Geometry : public Instrument {
 public:
  explicit Geometry(const AttributeMap& attributes);

  void setDefault(std::string_view literal);
};

}  // namespace prefly

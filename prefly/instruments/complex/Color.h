#pragma once
// A colour setting. colorSpace is carried as written (not matched against the
// known colour spaces), alpha as a float; a colour takes no "value" from its map.
#include "instruments/Instrument.h"

namespace prefly {

class Color : public Instrument {
 public:
  explicit Color(const AttributeMap& attributes);

  const std::vector<std::string>& getExtensions() const override;
  const std::vector<std::string>& getOptionalAttributes() const override;
};

}  // namespace prefly

#pragma once
// A font setting. Its value is composed from font, size, style, weight and slant
// ("Sans:size=12.0:style=Bold"); a value stored with setValue never changes what
// getValue composes.
#include "instruments/Instrument.h"

namespace prefly {

class Typeface : public Instrument {
 public:
  explicit Typeface(const AttributeMap& attributes);

  // A new "value" text attribute of the composed font text, or notPresent=null
  // when none of the parts is there.
  IAttributePtr getValue() const override;
  const std::vector<std::string>& getOptionalAttributes() const override;
};

}  // namespace prefly

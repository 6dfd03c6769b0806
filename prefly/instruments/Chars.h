#pragma once
// A text setting. Its encoding and maxLength are carried into the definition
// text only; nothing enforces the length or applies the encoding.
#include "instruments/Instrument.h"

namespace prefly {

class Chars : public Instrument {
 public:
  explicit Chars(const AttributeMap& attributes);

  const std::vector<std::string>& getExtensions() const override;
  const std::vector<std::string>& getOptionalAttributes() const override;
};

}  // namespace prefly

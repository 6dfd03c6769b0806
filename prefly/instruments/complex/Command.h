#pragma once
// A command to run. Its value is composed from execPath, execName and
// execParams ("/usr/bin/xterm -e top"); a value stored with setValue is kept in
// the definition text but never changes what getValue composes.
#include "instruments/Instrument.h"

namespace prefly {

class Command : public Instrument {
 public:
  explicit Command(const AttributeMap& attributes);

  // A new "value" text attribute of the composed line, or notPresent=null when
  // none of the three parts is there.
  IAttributePtr getValue() const override;
  const std::vector<std::string>& getOptionalAttributes() const override;
};

}  // namespace prefly

#pragma once
// The options of a catalogue file, shared by the choices that name it. Only its
// option table is used; it lives while a builder merges it into a choice.
#include <memory>
#include <vector>

#include "attributes/AttributeMap.h"
#include "instruments/choices/IGroup.h"
#include "instruments/choices/OptionContainer.h"
#include "schema/Schema.h"

namespace prefly {

class Catalog : public Schema, public IGroup {
 public:
  // The validated map of a catalogue file: type (else Chars, with a WARN
  // record), name (else "Unnamed"), uuid (else random) and its option[N] keys.
  explicit Catalog(const AttributeMap& attributes);

  std::vector<IAttributePtr> getOptionAttributes() const { return options_->getOptionAttributes(); }

 private:
  std::unique_ptr<OptionContainer> options_;
};

}  // namespace prefly

#pragma once
// An indexed table of option texts. An index is the text between the brackets of
// an option key (3 for option[3]), compared code unit by code unit: 03 and 3 are
// different indexes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "attributes/AttributeMap.h"

namespace prefly {

class IOptionContainer {
 public:
  virtual ~IOptionContainer() = default;

  // Adds the map's option[N] entries; a later text replaces an earlier one for
  // the same index.
  virtual void appendOptionAttributes(const AttributeMap& attributes) = 0;
  virtual std::optional<std::string> getOption(std::string_view index) const = 0;
  // The entries as option[N] text attributes, indexes in ascending text order.
  virtual std::vector<IAttributePtr> getOptionAttributes() const = 0;
};

}  // namespace prefly

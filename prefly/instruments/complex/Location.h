#pragma once
// A screen position such as +10-20. Only the default is taken from the map
// ("+0+0" when there is none); a literal without any "+" or "-" is refused with
// two WARN records and leaves no default.
#include <optional>
#include <string_view>

#include "instruments/Instrument.h"
#include "utils/Pair.h"

namespace prefly {

class Location : public Instrument {
 public:
  explicit Location(const AttributeMap& attributes);

  // Splits before the last "+" or "-": first may be empty, second keeps the
  // sign. Empty after a WARN record when there is no sign.
  static std::optional<Pair> getPairFromLiteral(std::string_view literal);

  // Stores the whole literal as the default when it splits.
  void setDefault(std::string_view literal);
};

}  // namespace prefly

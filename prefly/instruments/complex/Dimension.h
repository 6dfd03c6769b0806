#pragma once
// A width-by-height setting such as 640x480. Only the default is taken from the
// map ("1.0x1.0" when there is none); a literal without a lower-case "x" before
// its last character is refused with two WARN records and leaves no default.
#include <optional>
#include <string_view>

#include "instruments/Instrument.h"
#include "utils/Pair.h"

namespace prefly {

class Dimension : public Instrument {
 public:
  explicit Dimension(const AttributeMap& attributes);

  // Splits at the first "x" that is not the last character: first may be
  // empty, second never is; neither is tested to be a number. Empty after a
  // WARN record when there is no such "x".
  static std::optional<Pair> getPairFromLiteral(std::string_view literal);

  // Stores the whole literal as the default when it splits.
  void setDefault(std::string_view literal);
};

}  // namespace prefly

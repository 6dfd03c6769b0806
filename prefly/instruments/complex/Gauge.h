#pragma once
// A decimal within a range: minimum (else 1.0) to maximum (else 10.0), bounds
// included and read afresh for every test. Only setValue clamps: the default and
// value taken from the map are kept as they are.
#include "instruments/Instrument.h"

namespace prefly {

class Gauge : public Instrument {
 public:
  explicit Gauge(const AttributeMap& attributes);

  // A NaN is never in range.
  bool isValueInRange(float value) const;
  // The nearest value within the range; a NaN becomes the lower bound.
  float normalizeValueWithInRange(float value) const;

  // Stores the value clamped into the range, with a WARN record when it had to
  // be clamped. Always stores something, so always true.
  bool setValue(float value);
  // Reads the value as a float (a text reads as 0.0) and stores it as above.
  bool setValue(const IAttributeValuePtr& value) override;

  const std::vector<std::string>& getExtensions() const override;

  // "%.2f" of a float with "." as the decimal mark whatever the locale, halves
  // rounded up; NaN and the infinities as "NaN", "Infinity", "-Infinity".
  static std::string formatTwoDecimals(float value);

 private:
  float lowerBound() const;
  float upperBound() const;
};

}  // namespace prefly

/*
 * Keeps a decimal setting between two bounds that are themselves attributes. A typed value is read
 * as a float and passed to the float setter, which tests it, moves it to the nearest bound if
 * needed, logs that with formatTwoDecimals and stores the result through addAttribute.
 */
#include "instruments/complex/Gauge.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "attributes/values/FloatValue.h"
#include "commons/Logger.h"

namespace prefly {

namespace {

const std::vector<std::string> kTakenKeys = {"minimum", "maximum", "default", "value", "scale"};
const std::vector<std::string> kExtensions = {"minimum", "maximum", "scale"};

// Adds one to a string of decimal digits.
void incrementDigits(std::string& digits) {
  // Carries from the last digit: 129 becomes 130, and 999 turns to 000 before the 1 is put in
  // front, giving 1000.
  for (auto at = digits.rbegin(); at != digits.rend(); ++at) {
    if (*at != '9') {
      ++*at;
      return;
    }
    *at = '0';
  }
  digits.insert(digits.begin(), '1');
}

}  // namespace

Gauge::Gauge(const AttributeMap& attributes) : Instrument(attributes, Stereotypes::Gauge) {
  takeAttributes(attributes, kTakenKeys);
}

float Gauge::lowerBound() const { return getAttributeFloatValue("minimum", 1.0f).value_or(1.0f); }

float Gauge::upperBound() const { return getAttributeFloatValue("maximum", 10.0f).value_or(10.0f); }

bool Gauge::isValueInRange(float value) const { return lowerBound() <= value && value <= upperBound(); }

float Gauge::normalizeValueWithInRange(float value) const {
  const float lower = lowerBound();
  // A NaN has no nearest value; the lower bound keeps the stored value usable.
  if (std::isnan(value) || lower > value) return lower;
  const float upper = upperBound();
  if (value > upper) return upper;
  return value;
}

bool Gauge::setValue(float value) {
  float stored = value;
  // With the fallback bounds 1 and 10, a value of 12 is stored as 10 and logged as '12.00' and
  // '10.00'. A NaN fails the comparisons and takes this branch too.
  if (!isValueInRange(value)) {
    stored = normalizeValueWithInRange(value);
    Logger::warning(buildWarningMessage("value", "Attribute with values '" + formatTwoDecimals(value) +
                                                     "' was out of range, value is set to '" +
                                                     formatTwoDecimals(stored) + "'"));
  }
  addAttribute("value", std::make_shared<FloatValue>(stored), Stereotypes::Gauge);
  return true;
}

bool Gauge::setValue(const IAttributeValuePtr& value) {
  // A null has no float to read, so it is left to the base class.
  if (!value) return Instrument::setValue(value);
  return setValue(value->getValueAsFloat());
}

const std::vector<std::string>& Gauge::getExtensions() const { return kExtensions; }

std::string Gauge::formatTwoDecimals(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Round half up from the shortest decimal digits of the value, so 0.125
  // prints 0.13 rather than the binary tie's 0.12.
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(std::fabs(value)),
                                     std::chars_format::scientific);
  const std::string_view scientific(buffer, static_cast<std::size_t>(written.ptr - buffer));
  const std::size_t exponentAt = scientific.find('e');
  std::string digits;
  for (char c : scientific.substr(0, exponentAt))
    if (c != '.') digits += c;
  const int exponent = std::atoi(std::string(scientific.substr(exponentAt + 1)).c_str());
  // The value is 0.<digits> times ten to the power exponent + 1; keep the
  // digits down to the hundredths. Only the padding below adds a leading zero.
  const int kept = exponent + 1 + 2;
  std::string hundredths;
  bool roundUp = false;
  if (kept <= 0) {
    // With kept at 0 the first digit stands in the thousandths: 0.006 has exponent -3 and rounds
    // up to 0.01, while anything below 0.001 gives 0.00.
    roundUp = kept == 0 && digits[0] >= '5';
    hundredths = "0";
  } else {
    hundredths = digits.substr(0, std::min<std::size_t>(digits.size(), static_cast<std::size_t>(kept)));
    hundredths.append(static_cast<std::size_t>(kept) - hundredths.size(), '0');
    // 0.125 gives digits 125 and exponent -1, so kept is 2: 12 is cut off, the next digit 5 rounds
    // it to 13, and the padding makes 013, printed as 0.13.
    roundUp = static_cast<std::size_t>(kept) < digits.size() && digits[static_cast<std::size_t>(kept)] >= '5';
  }
  if (roundUp) incrementDigits(hundredths);
  if (hundredths.size() < 3) hundredths.insert(0, 3 - hundredths.size(), '0');
  hundredths.insert(hundredths.size() - 2, ".");
  // Rounding worked on the magnitude, so -0.125 gives -0.13, and -0.001 keeps its sign as -0.00.
  return (std::signbit(value) ? "-" : "") + hundredths;
}

}  // namespace prefly

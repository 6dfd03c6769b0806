/*
 * Maps the constants to their names in one switch, and finds constants by comparing a text with
 * those names in order, so both lookups follow name() without a table of their own.
 */
#include "stereotype/Stereotypes.h"

#include "commons/Text.h"

namespace prefly {

std::string_view Stereotypes::name() const {
  switch (value_) {
    case Chars: return "Chars";
    case Number: return "Number";
    case Decimal: return "Decimal";
    case Logical: return "Logical";
    case Choice: return "Choice";
    case Dimension: return "Dimension";
    case Location: return "Location";
    case Geometry: return "Geometry";
    case Gauge: return "Gauge";
    case Color: return "Color";
    case Image: return "Image";
    case Typeface: return "Typeface";
    case Command: return "Command";
    case Application: return "Application";
    case Catalog: return "Catalog";
    case Undefined: return "Undefined";
  }
  return "Undefined";
}

Stereotypes Stereotypes::getStereotypeFromString(std::string_view text) {
  const std::string trimmed = text::trim(text);
  for (const Value value : values()) {
    // Undefined is skipped because it is the answer after the loop anyway; gauge in lower case
    // ends there too.
    if (value != Undefined && Stereotypes(value).name() == trimmed) return value;
  }
  return Undefined;
}

std::optional<Stereotypes> Stereotypes::valueOf(std::string_view text) {
  for (const Value value : values()) {
    // Nothing is trimmed here, so Gauge with a blank after it matches no constant.
    if (Stereotypes(value).name() == text) return Stereotypes(value);
  }
  return std::nullopt;
}

}  // namespace prefly

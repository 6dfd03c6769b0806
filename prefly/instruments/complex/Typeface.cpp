/*
 * Composes a font text from separate attributes whenever the value is read, in a fixed order that
 * does not depend on how the map holds them. When nothing was composed, a placeholder attribute is
 * returned instead of an empty text.
 */
#include "instruments/complex/Typeface.h"

#include "attributes/AttributeBuilder.h"
#include "attributes/NullNotPresentAttribute.h"

namespace prefly {

namespace {

const std::vector<std::string> kTakenKeys = {"default", "font", "size", "style", "weight", "slant"};
const std::vector<std::string> kOptionalAttributes = {"font", "size", "style", "weight", "slant"};

}  // namespace

Typeface::Typeface(const AttributeMap& attributes) : Instrument(attributes, Stereotypes::Typeface) {
  takeAttributes(attributes, kTakenKeys);
}

IAttributePtr Typeface::getValue() const {
  std::string font;
  if (const auto name = getAttributeStringValue("font")) font += *name + ":";
  // No ":" before the size: the font's own ":" stands there when there is one.
  if (const auto size = getAttributeStringValue("size")) font += "size=" + *size;
  // Each of these parts brings its own leading colon, so size 12.0 and style Bold without a font
  // give size=12.0:style=Bold.
  for (const char* key : {"style", "weight", "slant"}) {
    if (const auto part = getAttributeStringValue(key)) font += std::string(":") + key + "=" + *part;
  }
  if (font.empty()) return std::make_shared<NullNotPresentAttribute>();
  return AttributeBuilder::buildString("value", font);
}

const std::vector<std::string>& Typeface::getOptionalAttributes() const { return kOptionalAttributes; }

}  // namespace prefly

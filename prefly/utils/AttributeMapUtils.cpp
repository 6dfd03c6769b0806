/*
 * Turns the key and value pairs of a definition into typed attributes, and checks and completes
 * such a map for its stereotype. convert finds the stereotype first, then sends each pair through
 * convertPair, where the key alone or the key and the stereotype choose the AttributeBuilder call.
 * normalizeAttributes works on the caller's map: it adds defaults and tests for mandatory keys,
 * with checkGauge comparing numbers for a gauge. The two share no state except the map, and the
 * checks rely on the attribute types chosen during conversion. A new key must be entered in
 * kindOfKey, or convert refuses the whole definition.
 */
#include "utils/AttributeMapUtils.h"

#include <memory>

#include "attributes/AttributeBuilder.h"
#include "attributes/BooleanAttribute.h"
#include "attributes/FloatAttribute.h"
#include "attributes/IntegerAttribute.h"
#include "attributes/UUIDAttribute.h"
#include "attributes/values/FloatValue.h"
#include "attributes/values/IntegerValue.h"
#include "commons/Logger.h"
#include "commons/Text.h"
#include "stereotype/Stereotypes.h"

namespace prefly {

namespace {

const char* const kClass = "utils.AttributeMapUtils";

// How the value text of a key converts. ByStereotype keys take the kind their
// instrument's stereotype gives them (kindFor), never ByStereotype itself.
enum class KeyKind { Text, Uuid, Integer, Float, Boolean, ByStereotype, Unknown };

// Keys must match exactly, including case. A key that belongs in none of the lists is reported by
// convertPair, not here.
KeyKind kindOfKey(std::string_view key) {
  static const std::string_view text[] = {"name", "version", "stereotype", "type", "encoding", "catalog"};
  static const std::string_view decimals[] = {"size", "alpha", "scale", "minimum", "maximum"};
  static const std::string_view byStereotype[] = {"execName", "execPath",   "execParams", "envBinaryPath",
                                                  "envLibraryPath", "geometry", "font", "style",
                                                  "weight", "slant", "colorSpace", "default", "value"};
  for (auto known : text)
    if (key == known) return KeyKind::Text;
  if (key == "uuid") return KeyKind::Uuid;
  if (key == "maxLength") return KeyKind::Integer;
  for (auto known : decimals)
    if (key == known) return KeyKind::Float;
  for (auto known : byStereotype)
    if (key == known) return KeyKind::ByStereotype;
  // rfind with position 0 tests only the start of the key, so "option[2]" is text while
  // "myoption[2]" is unknown.
  if (key.rfind("option[", 0) == 0) return KeyKind::Text;
  return KeyKind::Unknown;
}

// The kind that a stereotype gives its stereotype-typed keys; Unknown for a
// stereotype that has none.
KeyKind kindFor(Stereotypes stereotype) {
  // The answer holds for all the stereotype-typed keys at once: under Number not only "default"
  // but also "font" or "execPath" must read as an integer.
  switch (stereotype) {
    case Stereotypes::Chars:
    case Stereotypes::Command:
    case Stereotypes::Application:
    case Stereotypes::Location:
    case Stereotypes::Dimension:
    case Stereotypes::Geometry:
    case Stereotypes::Typeface:
    case Stereotypes::Color:
      return KeyKind::Text;
    case Stereotypes::Number:
    case Stereotypes::Choice:
      return KeyKind::Integer;
    case Stereotypes::Decimal:
    case Stereotypes::Gauge:
      return KeyKind::Float;
    case Stereotypes::Logical:
      // Any text reads as a logical, so it never fails.
      return KeyKind::Boolean;
    // Catalog and Image end here, so a definition of either that carries a "default" or "value"
    // key is refused by convertPair.
    default:
      return KeyKind::Unknown;
  }
}

// The operation is the public function a maintainer would look for, so the helpers pass "convert"
// or "normalizeAttributes" rather than their own names.
void fail(std::string_view operation, std::string message) {
  Logger::error(ErrorInfo::at(kClass, operation, std::move(message)));
}

std::string missingRule(std::string_view key) { return "Validation Rule: Missing '" + std::string(key) + "' attribute."; }

// The attribute of one pair, or null after its ERROR record.
IAttributePtr convertPair(const KeyValuePair& pair, Stereotypes typing) {
  const std::string& key = pair.key();
  const std::string& value = pair.value();
  KeyKind kind = kindOfKey(key);
  if (kind == KeyKind::Unknown) {
    fail("convert", "Failed to recognize the attribute '" + key);
    return nullptr;
  }
  if (kind == KeyKind::ByStereotype) {
    kind = kindFor(typing);
    if (kind == KeyKind::Unknown) {
      fail("convert", "Unsupported Stereotype '" + std::string(typing.name()) + "' with attribute [" + key + "] ");
      return nullptr;
    }
  }
  // Only the kinds whose text may fail to convert go through this result, which carries either the
  // attribute or the reason. Text and Boolean return directly.
  Conversion<IAttributePtr> made;
  switch (kind) {
    case KeyKind::Text:
      return AttributeBuilder::buildString(key, value);
    case KeyKind::Boolean:
      return AttributeBuilder::buildBoolean(key, value);
    case KeyKind::Uuid:
      made = AttributeBuilder::buildUUID(key, value);
      break;
    case KeyKind::Integer:
      made = AttributeBuilder::buildInteger(key, value);
      break;
    // Only Float gets here: Unknown has returned above, and ByStereotype was replaced by what
    // kindFor gave.
    default:
      made = AttributeBuilder::buildFloat(key, value);
      break;
  }
  if (!made) {
    fail("convert", "Invalid value for attribute '" + key + "' : " + made.failure);
    return nullptr;
  }
  return *made.value;
}

// Reports every missing bound before giving up, unlike isMissingAttributes, which stops at the
// first. For "scale" only its presence is tested.
bool checkGauge(AttributeMap& attributes) {
  bool missing = false;
  for (const char* key : {"minimum", "maximum", "scale"}) {
    if (attributes.count(key) != 0) continue;
    fail("normalizeAttributes", missingRule(key));
    missing = true;
  }
  if (missing) return false;
  // Must come before the default is read below. The added 5.0 faces the same range check as a
  // given default: a gauge from 0 to 10 passes, but one from 10 to 20 without a default fails
  // because 5 lies below 10.
  if (attributes.count("default") == 0) {
    attributes["default"] = std::make_shared<FloatAttribute>("default", std::make_shared<FloatValue>(5.0f));
    Logger::warning(missingRule("default"));
  }
  const float minimum = attributes["minimum"]->getValueAsFloat();
  const float maximum = attributes["maximum"]->getValueAsFloat();
  const float fallback = attributes["default"]->getValueAsFloat();
  // Written so that a NaN bound or default fails: a range or default that no
  // value can ever satisfy is no range.
  if (!(maximum > minimum)) {
    // Equal bounds end here too, since the comparison is strict: 5 to 5 is refused. The default
    // may lie on a bound, so 0 to 10 with default 10 passes.
    fail("normalizeAttributes", "Validation Rule Error: Invalid min/max range.");
    return false;
  }
  if (!(minimum <= fallback && fallback <= maximum)) {
    fail("normalizeAttributes", "Validation Rule Error: Default value outside min/max range.");
    return false;
  }
  return true;
}

// The default is made only for a missing key: a UUID's draws random bytes.
template <typename MakeDefault>
void addDefault(AttributeMap& attributes, const std::string& key, MakeDefault makeDefault) {
  // A present key is left alone whatever its value. Each caller's lambda may return its own
  // pointer type, which converts to the map's type in this assignment.
  if (AttributeMapUtils::isMissingAttribute(attributes, key, false)) attributes[key] = makeDefault();
}

}  // namespace

// Takes two passes, because the stereotype may stand after the keys it types. With
// stereotype=Chars, default=5, stereotype=Number, the default becomes the integer 5.
AttributeMapPtr AttributeMapUtils::convert(const std::vector<KeyValuePair>& pairs) {
  const KeyValuePair* stereotype = nullptr;
  bool named = false;
  for (const KeyValuePair& pair : pairs) {
    // No break here: a later "stereotype" replaces an earlier one.
    if (pair.key() == "stereotype") stereotype = &pair;
    if (pair.key() == "name") named = true;
  }
  if (stereotype == nullptr || !named) {
    fail("convert", "Invalid List<KeyValuePair>, missing stereotype and/or name attributes.");
    return nullptr;
  }
  // The map ends up holding the last "stereotype", so that one types the keys.
  const Stereotypes typing = Stereotypes::getStereotypeFromString(stereotype->value());
  // The map is handed out only when every pair has converted; an early return drops it, so a
  // caller never sees a partly filled one.
  auto attributes = std::make_shared<AttributeMap>();
  for (const KeyValuePair& pair : pairs) {
    // A line break would split the attribute's line when the definition is written.
    if (text::containsLineBreak(pair.key()) || text::containsLineBreak(pair.value())) {
      fail("convert", "Line break in attribute '" + pair.key() + "', refused.");
      return nullptr;
    }
    IAttributePtr attribute = convertPair(pair, typing);
    if (!attribute) return nullptr;
    (*attributes)[pair.key()] = std::move(attribute);
  }
  return attributes;
}

bool AttributeMapUtils::isMissingAttribute(const AttributeMap& attributes, std::string_view key, bool mandatory) {
  // Only the key's presence counts, so an entry holding a null pointer is not missing. That is why
  // normalizeAttributes tests the stereotype's pointer itself.
  if (attributes.count(std::string(key)) != 0) return false;
  if (mandatory) {
    Logger::error("Missing mandatory attribute", ErrorInfo::at(kClass, "isMissingAttribute", missingRule(key)));
  } else {
    Logger::debug(missingRule(key));
  }
  return true;
}

bool AttributeMapUtils::isMissingAttributes(const AttributeMap& attributes, const std::vector<std::string>& keys) {
  // The order of the keys decides which one is reported when several are absent.
  for (const std::string& key : keys)
    if (isMissingAttribute(attributes, key, true)) return true;
  return false;
}

// Changes the map in place and does not undo it: after a false result, defaults added before the
// failing check are still there.
bool AttributeMapUtils::normalizeAttributes(AttributeMap& attributes) {
  const auto stereotypeAttribute = attributes.find("stereotype");
  if (stereotypeAttribute == attributes.end() || !stereotypeAttribute->second) {
    fail("normalizeAttributes", "Missing stereotype, operation failed.");
    return false;
  }
  // A stereotype attribute without text is looked up as "null", and the same word then appears in
  // the record if the lookup gives Undefined.
  const std::string stereotypeText = stereotypeAttribute->second->getValueAsString().value_or("null");
  const Stereotypes stereotype = Stereotypes::getStereotypeFromString(stereotypeText);
  if (stereotype == Stereotypes::Undefined) {
    fail("normalizeAttributes", "Undefined stereotype (" + stereotypeText + "), operation failed.");
    return false;
  }
  // Comes after the stereotype checks and before the name check: an undefined stereotype leaves
  // the map untouched, while a missing name returns false with the uuid already added.
  addDefault(attributes, "uuid", [] { return std::make_shared<UUIDAttribute>("uuid", std::nullopt); });
  if (isMissingAttribute(attributes, "name", true)) return false;

  switch (stereotype) {
    case Stereotypes::Chars:
      // The default is the four-letter text "null", not an absent value.
      addDefault(attributes, "default", [] { return AttributeBuilder::buildString("default", "null"); });
      addDefault(attributes, "encoding", [] { return AttributeBuilder::buildString("encoding", "UTF-8"); });
      return true;
    case Stereotypes::Number:
      addDefault(attributes, "default",
                 [] { return std::make_shared<IntegerAttribute>("default", std::make_shared<IntegerValue>(0)); });
      return true;
    case Stereotypes::Decimal:
      addDefault(attributes, "default",
                 [] { return std::make_shared<FloatAttribute>("default", std::make_shared<FloatValue>(0.0f)); });
      return true;
    case Stereotypes::Logical:
      addDefault(attributes, "default", [] { return std::make_shared<BooleanAttribute>("default", false); });
      return true;
    // "type" is the only further key asked for. No default is added, and convert would refuse one,
    // since kindFor has no kind for Catalog.
    case Stereotypes::Catalog:
      return !isMissingAttribute(attributes, "type", true);
    case Stereotypes::Choice:
      addDefault(attributes, "default",
                 [] { return std::make_shared<IntegerAttribute>("default", std::make_shared<IntegerValue>(0)); });
      // The default is already in the map at this point, even if "type" is missing and the result
      // is false.
      return !isMissingAttribute(attributes, "type", true);
    case Stereotypes::Gauge:
      return checkGauge(attributes);
    case Stereotypes::Command:
      // execParams and the two environment paths are not demanded, so a command without them
      // passes and nothing is logged about them.
      return !isMissingAttributes(attributes, {"default", "execName", "execPath"});
    case Stereotypes::Dimension:
    case Stereotypes::Location:
    case Stereotypes::Geometry:
      return !isMissingAttribute(attributes, "default", true);
    case Stereotypes::Color:
      return !isMissingAttributes(attributes, {"default", "colorSpace"});
    case Stereotypes::Typeface:
      // "size" is a float by its key alone, while "default" and "font" are text because of the
      // stereotype.
      return !isMissingAttributes(attributes, {"default", "font", "size"});
    // Image and Application need nothing beyond the name and the uuid. Undefined cannot get here,
    // having returned false above.
    case Stereotypes::Image:
    case Stereotypes::Application:
    case Stereotypes::Undefined:
      break;
  }
  return true;
}

}  // namespace prefly

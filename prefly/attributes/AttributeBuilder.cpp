/*
 * Builds attributes along two routes. Texts are converted by the value or attribute classes, and a
 * failed conversion travels back through widen. Ready values are sorted by their type tag, checked
 * against the stereotype, and then cast and wrapped by make.
 */
#include "attributes/AttributeBuilder.h"

#include <memory>

#include "attributes/BooleanAttribute.h"
#include "attributes/FloatAttribute.h"
#include "attributes/IntegerAttribute.h"
#include "attributes/StringAttribute.h"
#include "attributes/UUIDAttribute.h"
#include "attributes/values/BooleanValue.h"
#include "attributes/values/StringValue.h"
#include "commons/Logger.h"

namespace prefly {

namespace {

// Turns a result for one attribute kind into a result for the interface. Conversion is rebuilt
// around the converted pointer, and a failure is moved across with its details intact.
template <typename Kind>
Conversion<IAttributePtr> widen(Conversion<std::shared_ptr<const Kind>> made) {
  if (!made) return Conversion<IAttributePtr>::fail(std::move(made.failure));
  return Conversion<IAttributePtr>::success(std::move(*made.value));
}

// Null when the value is not of the kind its tag names.
template <typename Attribute, typename Value>
IAttributePtr make(std::string_view name, const IAttributeValuePtr& value) {
  // The cast pointer shares ownership with the original, so no copy of the value is made. The null
  // check must come before construction, since the attribute constructors require a value.
  auto typed = std::dynamic_pointer_cast<const Value>(value);
  if (!typed) return nullptr;
  return std::make_shared<Attribute>(name, std::move(typed));
}

// Typeface and Color appear here and in acceptsFloat, so they take text or a float. Decimal and
// Gauge take floats but no text, and a stereotype missing from this list refuses text.
bool acceptsText(Stereotypes stereotype) {
  switch (stereotype) {
    case Stereotypes::Chars:
    case Stereotypes::Dimension:
    case Stereotypes::Choice:
    case Stereotypes::Location:
    case Stereotypes::Geometry:
    case Stereotypes::Command:
    case Stereotypes::Application:
    case Stereotypes::Typeface:
    case Stereotypes::Color:
      return true;
    default:
      return false;
  }
}

bool acceptsFloat(Stereotypes stereotype) {
  return stereotype == Stereotypes::Decimal || stereotype == Stereotypes::Gauge ||
         stereotype == Stereotypes::Typeface || stereotype == Stereotypes::Color;
}

}  // namespace

IAttributePtr AttributeBuilder::buildString(std::string_view name, std::optional<std::string_view> text) {
  return std::make_shared<StringAttribute>(name, std::make_shared<StringValue>(text));
}

Conversion<IAttributePtr> AttributeBuilder::buildInteger(std::string_view name, std::string_view text) {
  return widen(IntegerAttribute::fromText(name, text));
}

Conversion<IAttributePtr> AttributeBuilder::buildFloat(std::string_view name, std::string_view text) {
  return widen(FloatAttribute::fromText(name, text));
}

// No failure result is needed, because text other than "true" simply reads as false.
IAttributePtr AttributeBuilder::buildBoolean(std::string_view name, std::optional<std::string_view> text) {
  return std::make_shared<BooleanAttribute>(name, BooleanValue::getValueFromString(text));
}

Conversion<IAttributePtr> AttributeBuilder::buildUUID(std::string_view name, std::optional<std::string_view> text) {
  return widen(UUIDAttribute::fromText(name, text));
}

IAttributePtr AttributeBuilder::buildWithAttributeValue(std::string_view name, const IAttributeValuePtr& value,
                                                        Stereotypes stereotype) {
  // Checked first because the switch reads the type through the pointer; a null value gives null
  // without a log record.
  if (!value) return nullptr;
  switch (value->getType()) {
    case Types::String:
      if (!acceptsText(stereotype)) return nullptr;
      return make<StringAttribute, StringValue>(name, value);
    case Types::Integer:
      // There is no widening between number types: an Integer value offered for Decimal is
      // refused, just as a Float value is for Number.
      if (stereotype != Stereotypes::Number) return nullptr;
      return make<IntegerAttribute, IntegerValue>(name, value);
    case Types::Float:
      if (!acceptsFloat(stereotype)) return nullptr;
      return make<FloatAttribute, FloatValue>(name, value);
    case Types::Boolean:
      if (stereotype != Stereotypes::Logical) return nullptr;
      return make<BooleanAttribute, BooleanValue>(name, value);
    // These two leave the switch and reach the ERROR record below, while the refusals above return
    // before it.
    case Types::UUID:
    case Types::Null:
      break;
  }
  Logger::error(ErrorInfo::at("attributes.AttributeBuilder", "buildWithAttributeValue",
                              "No Match value with Stereotytpe for AttributeValue."));
  return nullptr;
}

}  // namespace prefly

/*
 * Picks the value kind for a stereotype and hands the text to that kind's reader. A reader only
 * returns its reason for failing; this code turns the reason into one ERROR record and answers
 * null.
 */
#include "attributes/values/AttributeValueBuilder.h"

#include <memory>
#include <string>

#include "attributes/values/BooleanValue.h"
#include "attributes/values/FloatValue.h"
#include "attributes/values/IntegerValue.h"
#include "attributes/values/StringValue.h"
#include "commons/Logger.h"

namespace prefly {

namespace {

ErrorInfo failureAt(std::string message) {
  return ErrorInfo::at("attributes.values.AttributeValueBuilder", "builtWithStringValue", std::move(message));
}

}  // namespace

IAttributeValuePtr AttributeValueBuilder::builtWithStringValue(std::optional<std::string_view> text,
                                                               Stereotypes stereotype) {
  switch (stereotype) {
    case Stereotypes::Chars:
    case Stereotypes::Dimension:
    case Stereotypes::Location:
    case Stereotypes::Geometry:
    case Stereotypes::Command:
    case Stereotypes::Application:
    case Stereotypes::Typeface:
    case Stereotypes::Color:
      return std::make_shared<StringValue>(text);
    // A Choice is read as a whole number here, so the text of an option is refused.
    case Stereotypes::Number:
    case Stereotypes::Choice: {
      // An absent text is no number.
      const auto number = IntegerValue::getValueFromString(text.value_or("null"));
      if (!number) {
        Logger::error(failureAt(number.failure));
        return nullptr;
      }
      return std::make_shared<IntegerValue>(*number.value);
    }
    case Stereotypes::Decimal:
    case Stereotypes::Gauge: {
      // An absent text becomes "null", which is no float literal, so it takes the failure path
      // with the reason: For input string: "null".
      const auto decimal = FloatValue::getValueFromString(text.value_or("null"));
      if (!decimal) {
        Logger::error(failureAt(decimal.failure));
        return nullptr;
      }
      return std::make_shared<FloatValue>(*decimal.value);
    }
    // Logical has no failure path: "yes" or an absent text gives a false value, not a null
    // pointer.
    case Stereotypes::Logical:
      return std::make_shared<BooleanValue>(BooleanValue::getValueFromString(text));
    // These leave the switch for the shared error record below it.
    case Stereotypes::Image:
    case Stereotypes::Catalog:
    case Stereotypes::Undefined:
      break;
  }
  Logger::error(failureAt("No Match AttributeValue with Stereotytpe " + std::string(stereotype.name()) +
                          " for value=" + std::string(text.value_or("null"))));
  return nullptr;
}

}  // namespace prefly

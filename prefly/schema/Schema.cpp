/*
 * Keeps attributes in a map by name and answers identity questions such as name, uuid and
 * stereotype from that map. The constructor fills the four identity entries first, and both
 * addAttribute forms then add or overwrite entries. The typed readers go through getAttribute, so
 * a missing key reaches them as a null pointer that they must test.
 */
#include "schema/Schema.h"

#include <memory>

#include "attributes/AttributeBuilder.h"
#include "attributes/StringAttribute.h"
#include "attributes/UUIDAttribute.h"
#include "attributes/values/StringValue.h"
#include "attributes/values/UUIDValue.h"
#include "commons/Logger.h"
#include "commons/Text.h"

namespace prefly {

namespace {

IAttributePtr textAttribute(std::string_view name, std::optional<std::string_view> value) {
  return std::make_shared<StringAttribute>(name, std::make_shared<StringValue>(value));
}

}  // namespace

Schema::Schema(std::optional<Uuid> uuid, std::optional<std::string_view> name, Stereotypes stereotype,
               std::optional<std::string_view> version)
    : stereotype_(stereotype) {
  // The entries are made even when an argument is absent, so the four keys exist before any other
  // attribute is added.
  attributes_["uuid"] = std::make_shared<UUIDAttribute>("uuid", uuid);
  attributes_["name"] = textAttribute("name", name);
  attributes_["stereotype"] = textAttribute("stereotype", stereotype.name());
  attributes_["version"] = textAttribute("version", version);
}

void Schema::addAttribute(const IAttributePtr& attribute) {
  if (!attribute) return;
  // The key comes from the attribute itself, so the entry and its name agree when it is stored.
  attributes_[attribute->getName()] = attribute;
}

void Schema::addAttribute(std::optional<std::string_view> name, const IAttributeValuePtr& value,
                          std::optional<Stereotypes> stereotype) {
  // This test comes first because the build below dereferences the name and the stereotype.
  if (!name || !value || !stereotype) {
    Logger::warning("Failed to add Attribute '" + std::string(name.value_or("null")) + "'. Null parameter.");
    return;
  }
  IAttributePtr attribute = AttributeBuilder::buildWithAttributeValue(*name, value, *stereotype);
  if (!attribute) {
    Logger::warning("Failed to set Value for Attribute '" + std::string(*name) +
                    "'. Possible mismatch between the Stereotype and Value Type.");
    return;
  }
  attributes_[std::string(*name)] = std::move(attribute);
}

IAttributePtr Schema::getAttribute(std::string_view key) const {
  const auto found = attributes_.find(std::string(key));
  return found == attributes_.end() ? nullptr : found->second;
}

std::optional<float> Schema::getAttributeFloatValue(std::string_view key, std::optional<float> fallback) const {
  const IAttributePtr attribute = getAttribute(key);
  // The fallback covers only a missing key; an attribute that is there gives its own float
  // reading.
  return attribute ? std::optional<float>(attribute->getValueAsFloat()) : fallback;
}

std::optional<std::string> Schema::getAttributeStringValue(std::string_view key) const {
  const IAttributePtr attribute = getAttribute(key);
  return attribute ? attribute->getValueAsString() : std::nullopt;
}

std::optional<std::string> Schema::getName() const { return getAttributeStringValue("name"); }

std::string Schema::getFilename() const {
  const std::string name = getName().value_or("null");
  // Only the part after the last dot is kept: Desktop.Mouse.Acceleration made as Decimal gives
  // Acceleration.Decimal, and a name without text gives null.Decimal.
  const std::size_t dot = name.rfind('.');
  const std::string last = dot == std::string::npos ? name : name.substr(dot + 1);
  return last + "." + std::string(stereotype_.name());
}

Stereotypes Schema::getStereotype() const {
  // Reads the replaceable attribute, while getFilename uses the stereotype fixed at construction,
  // so the two can differ after an addAttribute.
  const auto text = getAttributeStringValue("stereotype");
  if (!text) return Stereotypes::Undefined;
  return Stereotypes::valueOf(*text).value_or(Stereotypes::Undefined);
}

std::optional<Uuid> Schema::getUUID() const {
  const IAttributePtr attribute = getAttribute("uuid");
  if (!attribute) return std::nullopt;
  // The cast gives null when the value under uuid is of another type, and the answer is then
  // empty.
  const auto value = std::dynamic_pointer_cast<const UUIDValue>(attribute->getValue());
  if (!value) return std::nullopt;
  return value->getValue();
}

std::string Schema::serialize() const {
  std::string out;
  for (const char* key : {"version", "uuid", "stereotype", "name"}) {
    if (const IAttributePtr attribute = getAttribute(key)) {
      out += attribute->toString();
      out += "\r\n";
    }
  }
  // Each line above ended in CR LF; the trim removes the last one.
  return text::trim(out);
}

}  // namespace prefly

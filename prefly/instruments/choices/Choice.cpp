/*
 * Keeps a setting whose default and value are indexes into an option table. The constructor fills
 * the table before it sets either index, because both setters consult the table through
 * acceptsIndex. loadCatalog and appendOptionAttributes can extend the table later without looking
 * at the indexes already stored. serialize puts the type, catalog and option lines after the base
 * text.
 */
#include "instruments/choices/Choice.h"

#include "attributes/AttributeBuilder.h"
#include "attributes/values/StringValue.h"
#include "commons/Logger.h"
#include "commons/Text.h"
#include "instruments/choices/Catalog.h"

namespace prefly {

namespace {

const char* const kLineEnd = "\r\n";

}  // namespace

Choice::Choice(const AttributeMap& attributes)
    : Instrument(attributes, Stereotypes::Choice), options_(std::make_unique<OptionContainer>(attributes)) {
  const auto type = attributes.find("type");
  if (type != attributes.end() && type->second) {
    addAttribute(type->second);
  } else {
    Logger::warning("No attribute 'type' while constructing Choice. Defaulting type to Chars.");
    addAttribute(AttributeBuilder::buildString("type", "Chars"));
  }
  if (getType() == "Catalog") {
    const auto catalog = attributes.find("catalog");
    if (catalog != attributes.end() && catalog->second) {
      Logger::debug("Choice with Catalog : " + catalog->second->getValueAsString().value_or("null") +
                    ". Use loadCatalog() to inform the instance of any option[index].");
      addAttribute(catalog->second);
    } else {
      Logger::warning("Choice with Catalog type but No attribute 'catalog' while constructing...");
    }
  }
  // Validation always supplies a default; a hand-made map without one gets the
  // same index 0.
  setDefault(textOf(attributes, "default").value_or("0"));
  if (const auto value = textOf(attributes, "value")) setValue(*value);
}

std::optional<std::string> Choice::getOption(std::string_view index) const {
  if (auto option = options_->getOption(index)) return option;
  Logger::warning("Choice.getOption(...) failed, index '" + std::string(index) + "' not found.");
  return std::string();
}

bool Choice::isOptionAvailable(std::string_view index) const {
  // Called for its WARN record alone. Its result cannot answer the question, since it is an empty
  // text rather than no value for a missing index; the table itself is asked next.
  getOption(index);
  return options_->getOption(index).has_value();
}

bool Choice::acceptsIndex(std::string_view key, std::string_view index) const {
  // An empty table accepts any index without a record, which lets a catalogue choice take its
  // default and value before its options are merged.
  if (options_->getCount() == 0 || isOptionAvailable(index)) return true;
  Logger::warning(buildWarningMessage(
      key, "Attribute for option[" + std::string(index) + "] was not found within the range of supported option's id"));
  return false;
}

void Choice::setDefault(std::string_view index) {
  // The result is ignored on purpose of keeping the default: with options 0 and 1, a default of 5
  // is warned about and stored, while setValue refuses a value of 5.
  acceptsIndex("default", index);
  addAttribute("default", std::make_shared<StringValue>(index), Stereotypes::Choice);
}

bool Choice::setValue(std::string_view index) {
  if (!acceptsIndex("value", index)) return false;
  addAttribute("value", std::make_shared<StringValue>(index), Stereotypes::Choice);
  return true;
}

bool Choice::setValue(const IAttributeValuePtr& value) {
  // A null pointer has no text to use as an index, so the base handles it.
  if (!value) return Instrument::setValue(value);
  return setValue(value->toString().value_or("null"));
}

void Choice::appendOptionAttributes(const AttributeMap& attributes) { options_->appendOptionAttributes(attributes); }

std::vector<IAttributePtr> Choice::getOptionAttributes() const { return options_->getOptionAttributes(); }

bool Choice::loadCatalog(const Catalog& catalog) {
  AttributeMap options;
  // Keyed by attribute name, such as option[3], because appendOptionAttributes takes the index
  // from the map key and not from the attribute.
  for (const auto& option : catalog.getOptionAttributes()) options[option->getName()] = option;
  options_->appendOptionAttributes(options);
  return true;
}

std::string Choice::serialize() const {
  std::string text = Instrument::serialize();
  // The base text comes back without a final line end, so one is needed before the type line.
  text += kLineEnd;
  appendLine(text, "type");
  appendLine(text, "catalog");
  for (const auto& option : options_->getOptionAttributes()) {
    text += option->toString();
    text += kLineEnd;
  }
  return text::trim(text);
}

}  // namespace prefly

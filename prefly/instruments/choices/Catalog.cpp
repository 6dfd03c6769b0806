/*
 * Turns the attribute map of a catalogue file into a schema with an option table. The constructor
 * starts from fixed identity values and lays the map's type, name and uuid over them;
 * OptionContainer then picks the option keys out of the same map.
 */
#include "instruments/choices/Catalog.h"

#include "attributes/AttributeBuilder.h"
#include "commons/Logger.h"

namespace prefly {

Catalog::Catalog(const AttributeMap& attributes)
    : Schema(std::nullopt, std::string("Unnamed"), Stereotypes::Catalog, std::string("1.0")) {
  const auto type = attributes.find("type");
  if (type != attributes.end() && type->second) {
    addAttribute(type->second);
  } else {
    Logger::warning("No attribute 'type' while constructing Catalog. Defaulting type to Chars.");
    addAttribute(AttributeBuilder::buildString("type", "Chars"));
  }
  for (const char* key : {"name", "uuid"}) {
    const auto found = attributes.find(key);
    if (found != attributes.end()) addAttribute(found->second);
  }
  options_ = std::make_unique<OptionContainer>(attributes);
}

}  // namespace prefly

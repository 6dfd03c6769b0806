/*
 * Stores a text as the default under the Geometry stereotype, through the same setDefault at
 * construction and for later callers, without testing its form.
 */
#include "instruments/complex/Geometry.h"

#include <memory>

#include "attributes/values/StringValue.h"

namespace prefly {

Geometry::Geometry(const AttributeMap& attributes) : Instrument(attributes, Stereotypes::Geometry) {
  setDefault(textOf(attributes, "default").value_or("1x1+0+0"));
}

void Geometry::setDefault(std::string_view literal) {
  addAttribute("default", std::make_shared<StringValue>(literal), Stereotypes::Geometry);
}

}  // namespace prefly

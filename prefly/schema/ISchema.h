#pragma once
// The attribute set of an instrument or catalogue, read and extended by name.
#include <optional>
#include <string>
#include <string_view>

#include "attributes/IAttribute.h"
#include "attributes/values/Uuid.h"
#include "stereotype/Stereotypes.h"

namespace prefly {

class ISchema {
 public:
  virtual ~ISchema() = default;

  // Puts the attribute under its own name; a null attribute is ignored.
  virtual void addAttribute(const IAttributePtr& attribute) = 0;
  // Makes the attribute for the stereotype and puts it under the name; a
  // missing argument or a value type the stereotype does not take leaves the
  // schema unchanged after a WARN record.
  virtual void addAttribute(std::optional<std::string_view> name, const IAttributeValuePtr& value,
                            std::optional<Stereotypes> stereotype) = 0;
  // Null when there is none.
  virtual IAttributePtr getAttribute(std::string_view key) const = 0;
  // The attribute's float reading, or the fallback when there is no attribute.
  virtual std::optional<float> getAttributeFloatValue(std::string_view key, std::optional<float> fallback) const = 0;
  // Nothing when there is no attribute or its value has no text.
  virtual std::optional<std::string> getAttributeStringValue(std::string_view key) const = 0;
  virtual std::optional<std::string> getName() const = 0;
  // Last segment of the name, ".", the stereotype's name: Acceleration.Decimal.
  virtual std::string getFilename() const = 0;
  virtual Stereotypes getStereotype() const = 0;
  virtual std::optional<Uuid> getUUID() const = 0;
  // The identity lines version, uuid, stereotype, name joined by CR LF, no line
  // end after the last.
  virtual std::string serialize() const = 0;
};

}  // namespace prefly

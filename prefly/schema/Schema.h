#pragma once
// The common base of instruments and catalogues: attributes by name plus the
// stereotype it was made with. From construction on it always holds "uuid",
// "name", "stereotype" and "version"; nothing ever removes an attribute, and a
// later attribute of a name replaces the earlier one.
#include <optional>
#include <string>
#include <string_view>

#include "attributes/AttributeMap.h"
#include "schema/ISchema.h"

namespace prefly {

class Schema : public ISchema {
 public:
  void addAttribute(const IAttributePtr& attribute) override;
  void addAttribute(std::optional<std::string_view> name, const IAttributeValuePtr& value,
                    std::optional<Stereotypes> stereotype) override;
  IAttributePtr getAttribute(std::string_view key) const override;
  std::optional<float> getAttributeFloatValue(std::string_view key, std::optional<float> fallback) const override;
  std::optional<std::string> getAttributeStringValue(std::string_view key) const override;
  std::optional<std::string> getName() const override;
  std::string getFilename() const override;
  // The constant named exactly by the "stereotype" attribute; Undefined when it
  // is missing or names no constant.
  Stereotypes getStereotype() const override;
  std::optional<Uuid> getUUID() const override;
  std::string serialize() const override;

  const AttributeMap& getAttributes() const { return attributes_; }

 protected:
  // No UUID: a new random one. No name or version: the empty text.
  Schema(std::optional<Uuid> uuid, std::optional<std::string_view> name, Stereotypes stereotype,
         std::optional<std::string_view> version);

  // The stereotype the schema was made with, never changed.
  Stereotypes constructedStereotype() const { return stereotype_; }

 private:
  AttributeMap attributes_;
  const Stereotypes stereotype_;
};

}  // namespace prefly

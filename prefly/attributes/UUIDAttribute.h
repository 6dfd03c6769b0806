#pragma once
// An attribute holding a UUID; made without one it carries a new random UUID.
#include <memory>
#include <optional>
#include <string_view>

#include "attributes/AbstractAttribute.h"
#include "attributes/values/Conversion.h"
#include "attributes/values/UUIDValue.h"

namespace prefly {

class UUIDAttribute : public AbstractAttribute {
 public:
  // The value must not be null.
  UUIDAttribute(std::string_view name, std::shared_ptr<const UUIDValue> value)
      : AbstractAttribute(name, std::move(value)) {}
  UUIDAttribute(std::string_view name, std::optional<Uuid> uuid)
      : AbstractAttribute(name, std::make_shared<UUIDValue>(uuid)) {}

  // No text: a new random UUID. Otherwise the text is read as a UUID and a text
  // that does not read is handed back as "Invalid UUID string: " + text.
  static Conversion<std::shared_ptr<const UUIDAttribute>> fromText(std::string_view name,
                                                                   std::optional<std::string_view> text);

  const Uuid& getUUID() const;
};

}  // namespace prefly

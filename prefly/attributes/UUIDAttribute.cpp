/*
 * Makes UUID attributes from optional text and reads the UUID back out of the value they hold.
 */
#include "attributes/UUIDAttribute.h"

namespace prefly {

Conversion<std::shared_ptr<const UUIDAttribute>> UUIDAttribute::fromText(std::string_view name,
                                                                       std::optional<std::string_view> text) {
  using Result = Conversion<std::shared_ptr<const UUIDAttribute>>;
  if (!text) return Result::success(std::make_shared<UUIDAttribute>(name, std::nullopt));
  auto uuid = Uuid::fromString(*text);
  if (!uuid) return Result::fail(std::move(uuid.failure));
  return Result::success(std::make_shared<UUIDAttribute>(name, *uuid.value));
}

// The unchecked cast holds because both constructors take a UUIDValue or make one.
const Uuid& UUIDAttribute::getUUID() const { return static_cast<const UUIDValue&>(*getValue()).getValue(); }

}  // namespace prefly

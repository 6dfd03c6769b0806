#pragma once
// A UUID value; made without a UUID it carries a new random one. Reads as its
// 36-character lower-case text and as 0.0.
#include <optional>

#include "attributes/values/AbstractValue.h"
#include "attributes/values/Uuid.h"

namespace prefly {

class UUIDValue : public AbstractValue {
 public:
  explicit UUIDValue(std::optional<Uuid> uuid = std::nullopt)
      : AbstractValue(Types::UUID), value_(uuid ? *uuid : Uuid::randomUUID()) {}

  const Uuid& getValue() const { return value_; }
  std::optional<std::string> getValueAsString() const override { return value_.toString(); }

 private:
  const Uuid value_;
};

}  // namespace prefly

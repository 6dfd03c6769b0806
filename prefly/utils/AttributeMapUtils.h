#pragma once
// The one place that knows which keys a definition may hold: convert gives every
// known key its attribute type (thirteen keys are typed by the definition's
// stereotype), normalizeAttributes checks and completes a map for its
// stereotype. Every failure is one record and an empty or false result.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "attributes/AttributeMap.h"
#include "utils/KeyValuePair.h"

namespace prefly {

class AttributeMapUtils {
 public:
  AttributeMapUtils() = delete;

  // A new map of typed attributes, the last of equal keys winning. Keys that
  // depend on the stereotype are typed by the stereotype the map finally holds
  // (the last "stereotype" pair). Empty after one ERROR record when "stereotype"
  // or "name" is missing, a key is unknown, a key or value holds a line break, a
  // stereotype has no type for a key, or a value does not read as its type.
  static AttributeMapPtr convert(const std::vector<KeyValuePair>& pairs);

  // Adds a random "uuid" and the stereotype's defaults, then checks the
  // mandatory keys and a gauge's range. Never removes or replaces anything, so a
  // second run on a map that passed adds nothing and logs nothing.
  static bool normalizeAttributes(AttributeMap& attributes);

  // True, after a record (ERROR when mandatory, else DEBUG), when the key is absent.
  static bool isMissingAttribute(const AttributeMap& attributes, std::string_view key, bool mandatory);
  // The keys in order as mandatory keys; stops at the first missing one.
  static bool isMissingAttributes(const AttributeMap& attributes, const std::vector<std::string>& keys);
};

}  // namespace prefly

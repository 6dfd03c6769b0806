/*
 * Gives a type tag its name text, with NULL also covering a value outside the constants.
 */
#include "Types.h"

namespace prefly {

std::string_view Types::name() const {
  switch (value_) {
    case UUID: return "UUID";
    case String: return "String";
    case Integer: return "Integer";
    case Float: return "Float";
    case Boolean: return "Boolean";
    case Null: return "NULL";
  }
  return "NULL";
}

}  // namespace prefly

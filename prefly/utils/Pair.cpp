/*
 * Builds a Pair's text; a part holding "null" prints like an absent one.
 */
#include "utils/Pair.h"

namespace prefly {

std::string Pair::toString() const {
  return "Pair{first=" + first.value_or("null") + ", second=" + second.value_or("null") + "}";
}

}  // namespace prefly

/*
 * Copies default and value into a whole-number setting after the base has taken the identity
 * attributes.
 */
#include "instruments/Number.h"

namespace prefly {

namespace {

const std::vector<std::string> kTakenKeys = {"default", "value"};

}  // namespace

Number::Number(const AttributeMap& attributes) : Instrument(attributes, Stereotypes::Number) {
  takeAttributes(attributes, kTakenKeys);
}

}  // namespace prefly

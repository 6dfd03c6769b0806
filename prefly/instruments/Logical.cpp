/*
 * Copies default and value into a true/false setting after the base has taken the identity
 * attributes.
 */
#include "instruments/Logical.h"

namespace prefly {

namespace {

const std::vector<std::string> kTakenKeys = {"default", "value"};

}  // namespace

Logical::Logical(const AttributeMap& attributes) : Instrument(attributes, Stereotypes::Logical) {
  takeAttributes(attributes, kTakenKeys);
}

}  // namespace prefly

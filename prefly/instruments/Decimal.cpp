/*
 * Copies default and value into a decimal setting after the base has taken the identity
 * attributes.
 */
#include "instruments/Decimal.h"

namespace prefly {

namespace {

const std::vector<std::string> kTakenKeys = {"default", "value"};

}  // namespace

Decimal::Decimal(const AttributeMap& attributes) : Instrument(attributes, Stereotypes::Decimal) {
  takeAttributes(attributes, kTakenKeys);
}

}  // namespace prefly

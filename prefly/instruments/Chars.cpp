/*
 * Copies a text setting's own attributes after the base has taken the identity ones, and names the
 * keys that the base's serialize has to write for it.
 */
#include "instruments/Chars.h"

namespace prefly {

namespace {

const std::vector<std::string> kTakenKeys = {"default", "encoding", "maxLength", "value"};
const std::vector<std::string> kExtensions = {"encoding"};
const std::vector<std::string> kOptionalAttributes = {"maxLength"};

}  // namespace

Chars::Chars(const AttributeMap& attributes) : Instrument(attributes, Stereotypes::Chars) {
  takeAttributes(attributes, kTakenKeys);
}

const std::vector<std::string>& Chars::getExtensions() const { return kExtensions; }

const std::vector<std::string>& Chars::getOptionalAttributes() const { return kOptionalAttributes; }

}  // namespace prefly

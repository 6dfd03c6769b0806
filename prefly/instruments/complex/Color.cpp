/*
 * Takes default, colorSpace and alpha from the given attribute map when the setting is built, and
 * answers with fixed lists which keys are extensions and which are optional attributes.
 */
#include "instruments/complex/Color.h"

namespace prefly {

namespace {

const std::vector<std::string> kTakenKeys = {"default", "colorSpace", "alpha"};
const std::vector<std::string> kExtensions = {"colorSpace"};
const std::vector<std::string> kOptionalAttributes = {"alpha"};

}  // namespace

Color::Color(const AttributeMap& attributes) : Instrument(attributes, Stereotypes::Color) {
  takeAttributes(attributes, kTakenKeys);
}

const std::vector<std::string>& Color::getExtensions() const { return kExtensions; }

const std::vector<std::string>& Color::getOptionalAttributes() const { return kOptionalAttributes; }

}  // namespace prefly

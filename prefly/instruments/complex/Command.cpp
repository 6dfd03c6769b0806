/*
 * Joins the parts of a command line, held as separate attributes, into one text each time the
 * value is read, so a changed part shows in the next read.
 */
#include "instruments/complex/Command.h"

#include "attributes/AttributeBuilder.h"
#include "attributes/NullNotPresentAttribute.h"

namespace prefly {

namespace {

const std::vector<std::string> kTakenKeys = {"default",       "execName",       "execPath", "execParams",
                                             "envBinaryPath", "envLibraryPath", "geometry"};
const std::vector<std::string> kOptionalAttributes = {"execName",      "execPath",       "execParams",
                                                      "envBinaryPath", "envLibraryPath", "geometry"};

}  // namespace

Command::Command(const AttributeMap& attributes) : Instrument(attributes, Stereotypes::Command) {
  takeAttributes(attributes, kTakenKeys);
}

IAttributePtr Command::getValue() const {
  std::string line;
  // The slash is added here, so execPath /usr/bin with execName xterm gives /usr/bin/xterm.
  if (const auto path = getAttributeStringValue("execPath")) line += *path + "/";
  if (const auto name = getAttributeStringValue("execName")) line += *name;
  if (const auto params = getAttributeStringValue("execParams")) line += " " + *params;
  // A name that is present but empty adds nothing, so emptiness is judged on the finished line.
  if (line.empty()) return std::make_shared<NullNotPresentAttribute>();
  return AttributeBuilder::buildString("value", line);
}

const std::vector<std::string>& Command::getOptionalAttributes() const { return kOptionalAttributes; }

}  // namespace prefly

/*
 * Stores new values for instruments. runCommand sends each item to the name or UUID variant, which
 * splits it into key and value text and locates the instrument; both end in doSetValueAndSave.
 * There the instrument is loaded, a typed value is built from the text and offered to it, and what
 * the instrument then holds is written and echoed. The base class's two lookup hooks are
 * overridden to fail, as this command takes pairs and not bare names or UUIDs.
 */
#include "cli/commands/SetUserPreference.h"

#include <cstdio>

#include "attributes/values/AttributeValueBuilder.h"
#include "commons/Logger.h"
#include "utils/FileSystemInstrumentHelper.h"
#include "utils/KeyValuePairUtils.h"

namespace prefly {

namespace {

const char* const kClass = "cli.commands.SetUserPreference";

ErrorInfo failure(std::string_view operation, std::string message) {
  return ErrorInfo::at(kClass, operation, std::move(message));
}

void error(std::string_view operation, std::string message) { Logger::error(failure(operation, std::move(message))); }

const char* const kNotFound = "Unable to lookup record information from the input parameters, bailing out.";
const char* const kUnreadable = "Unable to extract required information from the input parameters, bailing out.";

}  // namespace

bool SetUserPreference::runCommand() {
  const bool byName = context.isByName();
  for (const std::string& item : byName ? context.getNames() : context.getUuids()) {
    // Items already written stay written when a later one fails: if the second of three is
    // refused, the first keeps its new value and the third is not tried.
    if (!(byName ? cliSetInstrumentName(item) : cliSetInstrumentUUID(item))) return false;
  }
  return true;
}

bool SetUserPreference::doInstrumentByName(const std::string&) { return false; }

bool SetUserPreference::doInstrumentByUUID(const std::string&) { return false; }

bool SetUserPreference::cliSetInstrumentName(const std::string& item) {
  const std::optional<std::string> key = KeyValuePairUtils::extractKey(item);
  if (!key) {
    error("cliSetInstrumentName", "Unable to extract Instrument's 'name' from input parameter.");
    return false;
  }
  // A missing value is not an error at this point. It becomes empty text, and whether that is
  // acceptable is decided later, when the value is built and set.
  const std::string value = KeyValuePairUtils::extractValue(item).value_or("");
  const std::optional<Location> location = locateByName(
      *key, failure("cliSetInstrumentName", "Unable to extract required information from the input parameters."));
  if (!location) return false;
  return doSetValueAndSave(location->hash, location->fileName, *key, value);
}

bool SetUserPreference::cliSetInstrumentUUID(const std::string& item) {
  const std::optional<std::string> key = KeyValuePairUtils::extractKey(item);
  if (!key) {
    error("cliSetInstrumentUUID", "Unable to extract Instrument's UUID from input parameter.");
    return false;
  }
  const std::string value = KeyValuePairUtils::extractValue(item).value_or("");
  // Two failure records are prepared because a UUID can go wrong in two ways: the lookup finds no
  // record, or the record yields no usable location. A lookup by name takes just the second.
  const std::optional<Location> location =
      locateByUUID(*key, failure("cliSetInstrumentUUID", kNotFound), failure("cliSetInstrumentUUID", kUnreadable));
  if (!location) return false;
  return doSetValueAndSave(location->hash, location->fileName, *key, value);
}

bool SetUserPreference::doSetValueAndSave(const std::string& hash, const std::string& fileName,
                                          const std::string& key, const std::string& valueText) {
  // The instrument is needed before the text can be interpreted, since its stereotype decides
  // which kind of value is built.
  std::unique_ptr<Instrument> instrument = fetchInstrument(hash, fileName);
  if (instrument == nullptr) return false;
  const IAttributeValuePtr value = AttributeValueBuilder::builtWithStringValue(valueText, instrument->getStereotype());
  // A refused value (a Choice index outside its table) must not leave the old or
  // an absent value to be written in its place.
  if (value == nullptr || !instrument->setValue(value)) {
    error("doSetValueAndSave", "Oops, bad value.  Dead in the water :(");
    return false;
  }
  // Read back from the instrument and not from value, because setValue may adjust it. If 42 is
  // clamped to 10, the file and the echo both get 10, while the debug record below still shows the
  // 42 that was asked for.
  const std::string stored = instrument->getValue()->getValueAsString().value_or("");
  if (!FileSystemInstrumentHelper::writeUserPreference(hash, fileName, stored)) return false;
  // The echo uses the name from the definition, so a SET by UUID also answers with the
  // instrument's name.
  const std::string line = instrument->getAttributeStringValue("name").value_or("") + "=" + stored + "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
  Logger::debug("Wrote User Preference key=[" + key + "] with value=[" + value->getValueAsString().value_or("null") +
                "] hashdir=[" + hash + "] schema=[" + fileName + "]");
  return true;
}

}  // namespace prefly

/*
 * Puts users' values back to the installed defaults. Name and UUID lookups both resolve to a
 * Location and share doFetchAndReset, which reads the default, writes it to the user's preference
 * and only then echoes it. No Instrument is built on the way, so the default's text is stored just
 * as it was read.
 */
#include "cli/commands/ResetUserPreference.h"

#include <cstdio>

#include "commons/Logger.h"
#include "utils/FileSystemInstrumentHelper.h"

namespace prefly {

namespace {

const char* const kClass = "cli.commands.ResetUserPreference";

ErrorInfo failure(std::string_view operation, std::string message) {
  return ErrorInfo::at(kClass, operation, std::move(message));
}

const char* const kNotFound = "Unable to lookup record information from the input parameters, bailing out.";
const char* const kUnreadable = "Unable to extract required information from the input parameters, bailing out.";

}  // namespace

bool ResetUserPreference::doInstrumentByName(const std::string& name) {
  const std::optional<Location> location = locateByName(name, failure("doInstrumentByName", kUnreadable));
  // The item itself is passed on as the label, so a reset by UUID echoes the UUID and not the
  // instrument's name.
  return location && doFetchAndReset(name, location->hash, location->fileName);
}

bool ResetUserPreference::doInstrumentByUUID(const std::string& uuid) {
  const std::optional<Location> location =
      locateByUUID(uuid, failure("doInstrumentByUUID", kNotFound), failure("doInstrumentByUUID", kUnreadable));
  return location && doFetchAndReset(uuid, location->hash, location->fileName);
}

bool ResetUserPreference::doFetchAndReset(const std::string& label, const std::string& hash,
                                          const std::string& fileName) {
  const std::optional<std::string> defaultValue = FileSystemInstrumentHelper::getDefaultValue(hash, fileName);
  // Only an absent default fails here; one that is present but empty is written and echoed as the
  // label, "=" and nothing more.
  if (!defaultValue) {
    Logger::error(failure("doFetchAndReset", "RESET failed, unable to locate Instrument's"));
    return false;
  }
  // A value that did not reach the file must not be echoed as if it had.
  if (!FileSystemInstrumentHelper::writeUserPreference(hash, fileName, *defaultValue)) return false;
  // The line feed is part of the string, and writing by length keeps the value's bytes as they
  // are.
  const std::string line = label + "=" + *defaultValue + "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
  return true;
}

}  // namespace prefly

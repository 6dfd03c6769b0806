#include "cli/commands/ResetUserPreference.h"

#include <cstdio>

#include "commons/Logger.h"
#include "utils/FileSystemInstrumentHelper.h"

namespace prefly {

namespace {

const char* const kClass = "cli.commands.ResetUserPreference";

void error(std::string_view operation, std::string message) {
  Logger::error(ErrorInfo::at(kClass, operation, std::move(message)));
}

}  // namespace

bool ResetUserPreference::doInstrumentByName(const std::string& name) {
  const std::optional<std::string> searchName = getSchema(name);
  if (!searchName) return false;
  const std::string hash = nameHashFolder(name);
  const std::optional<std::string> found = fetchRecordByHashAndName(hash, *searchName);
  if (!found) return false;
  const std::string fileName = getSchemaFromChunk(*found);
  if (fileName.empty()) {
    error("doInstrumentByName", "Unable to extract required information from the input parameters, bailing out.");
    return false;
  }
  return doFetchAndReset(name, hash, fileName);
}

bool ResetUserPreference::doInstrumentByUUID(const std::string& uuid) {
  const std::optional<std::string> found = fetchRecordByUUID(uuid);
  if (!found) {
    error("doInstrumentByUUID", "Unable to lookup record information from the input parameters, bailing out.");
    return false;
  }
  const std::string hash = getHashFromChunk(*found);
  const std::string fileName = getSchemaFromChunk(*found);
  if (fileName.empty()) {
    error("doInstrumentByUUID", "Unable to extract required information from the input parameters, bailing out.");
    return false;
  }
  return doFetchAndReset(uuid, hash, fileName);
}

bool ResetUserPreference::doFetchAndReset(const std::string& label, const std::string& hash,
                                          const std::string& fileName) {
  const std::optional<std::string> defaultValue = FileSystemInstrumentHelper::getDefaultValue(hash, fileName);
  if (!defaultValue) {
    error("doFetchAndReset", "RESET failed, unable to locate Instrument's");
    return false;
  }
  // A value that did not reach the file must not be echoed as if it had.
  if (!FileSystemInstrumentHelper::writeUserPreference(hash, fileName, *defaultValue)) return false;
  const std::string line = label + "=" + *defaultValue + "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
  return true;
}

}  // namespace prefly

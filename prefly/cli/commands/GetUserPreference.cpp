#include "cli/commands/GetUserPreference.h"

#include <cstdio>

#include "commons/Logger.h"

namespace prefly {

namespace {

const char* const kClass = "cli.commands.GetUserPreference";

void error(std::string_view operation, std::string message) {
  Logger::error(ErrorInfo::at(kClass, operation, std::move(message)));
}

void printLine(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

}  // namespace

bool GetUserPreference::doInstrumentByName(const std::string& name) {
  const std::optional<std::string> searchName = getSchema(name);
  if (!searchName) return false;
  const std::string hash = nameHashFolder(name);
  const std::optional<std::string> found = fetchRecordByHashAndName(hash, *searchName);
  if (!found) return false;
  const std::string fileName = getSchemaFromChunk(*found);
  if (fileName.empty()) {
    error("doInstrumentByName", "Unable to extract required information from the input parameters.");
    return false;
  }
  const std::optional<CLIUserPreference> preference = doFetch(hash, fileName);
  if (!preference) {
    error("doInstrumentByName", "Failed to retrieve Instrument/UserPreference data.");
    return false;
  }
  return doPrint(*preference);
}

bool GetUserPreference::doInstrumentByUUID(const std::string& uuid) {
  const std::optional<std::string> found = fetchRecordByUUID(uuid);
  if (!found) {
    error("doInstrumentByUUID", "Unable to lookup record information from the input parameters.");
    return false;
  }
  const std::string hash = getHashFromChunk(*found);
  const std::string fileName = getSchemaFromChunk(*found);
  if (fileName.empty()) {
    error("doInstrumentByUUID", "Unable to extract required information from the input parameters.");
    return false;
  }
  const std::optional<CLIUserPreference> preference = doFetch(hash, fileName);
  if (!preference) {
    error("doInstrumentByUUID", "Failed to retrieve Instrument/UserPreference data.");
    return false;
  }
  return doPrint(*preference);
}

bool GetUserPreference::doPrint(const CLIUserPreference& preference) {
  if (context.isLongFormat()) {
    printLine(preference.instrument().serialize());
    printLine(preference.preference().serialize());
  } else if (context.isKeyValue()) {
    printLine(preference.preference().serialize());
  } else if (context.isValueOnly()) {
    printLine(preference.preference().value());
  }
  return true;
}

}  // namespace prefly

/*
 * Prints the stored values for a GET. Both lookups, by name and by UUID, turn the item into a
 * Location and meet in fetchAndPrint, which loads instrument and preference together through
 * doFetch before doPrint picks the output form. Values go straight to standard output, not through
 * Logger, so silent mode does not hide them.
 */
#include "cli/commands/GetUserPreference.h"

#include <cstdio>

#include "commons/Logger.h"

namespace prefly {

namespace {

const char* const kClass = "cli.commands.GetUserPreference";

ErrorInfo failure(std::string_view operation, std::string message) {
  return ErrorInfo::at(kClass, operation, std::move(message));
}

void printLine(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

const char* const kUnreadable = "Unable to extract required information from the input parameters.";

}  // namespace

bool GetUserPreference::doInstrumentByName(const std::string& name) {
  const std::optional<Location> location = locateByName(name, failure("doInstrumentByName", kUnreadable));
  // The && keeps an unresolved item from being dereferenced or fetched; it simply fails.
  return location && fetchAndPrint("doInstrumentByName", *location);
}

bool GetUserPreference::doInstrumentByUUID(const std::string& uuid) {
  const std::optional<Location> location = locateByUUID(
      uuid, failure("doInstrumentByUUID", "Unable to lookup record information from the input parameters."),
      failure("doInstrumentByUUID", kUnreadable));
  return location && fetchAndPrint("doInstrumentByUUID", *location);
}

bool GetUserPreference::fetchAndPrint(std::string_view operation, const Location& location) {
  const std::optional<CLIUserPreference> preference = doFetch(location.hash, location.fileName);
  if (!preference) {
    Logger::error(failure(operation, "Failed to retrieve Instrument/UserPreference data."));
    return false;
  }
  return doPrint(*preference);
}

bool GetUserPreference::doPrint(const CLIUserPreference& preference) {
  // The first matching form wins, so long format overrides the other two flags and prints
  // definition, then pair. With no form selected nothing is printed, and the result is still true.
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

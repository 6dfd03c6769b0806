#pragma once
// The request of one run: which command, which mode, which items and which output
// flags. The parser fills it (defaults, then the options file, then the
// arguments) and owns it; the run and the command only read it. The log's debug
// and silent switches live in Logger; setDebugMode writes the first, and
// setSilentModeOff hands the echo to Logger::setSilentMode, its one setter.
#include <optional>
#include <string>
#include <vector>

#include "cli/CLICommand.h"
#include "utils/KeyValuePair.h"

namespace prefly {

class CLIContext {
 public:
  CLICommand getCliCommand() const { return cliCommand_; }
  void setCliCommand(CLICommand command) { cliCommand_ = command; }

  // The mode word exactly as given; absent until the first argument is read.
  const std::optional<std::string>& getMode() const { return mode_; }
  void setMode(std::string mode) { mode_ = std::move(mode); }

  bool isAdminMode() const { return adminMode_; }
  void setAdminMode(bool adminMode) { adminMode_ = adminMode; }

  // The lists are replaced as a whole, never appended to.
  const std::vector<std::string>& getUuids() const { return uuids_; }
  void setUuids(std::vector<std::string> uuids) { uuids_ = std::move(uuids); }
  const std::vector<std::string>& getNames() const { return names_; }
  void setNames(std::vector<std::string> names) { names_ = std::move(names); }
  const std::vector<KeyValuePair>& getKeyValuePairs() const { return keyValuePairs_; }
  void setKeyValuePairs(std::vector<KeyValuePair> pairs) { keyValuePairs_ = std::move(pairs); }
  const std::vector<std::string>& getFilenames() const { return filenames_; }
  void setFilenames(std::vector<std::string> filenames) { filenames_ = std::move(filenames); }
  bool hasFilenames() const { return !filenames_.empty(); }

  bool isCaseSensitive() const { return caseSensitive_; }
  void setCaseSensitive(bool caseSensitive) { caseSensitive_ = caseSensitive; }
  bool isForce() const { return force_; }
  void setForce(bool force) { force_ = force; }
  bool isValueOnly() const { return valueOnly_; }
  void setValueOnly(bool valueOnly) { valueOnly_ = valueOnly; }
  // Sets keyValue alone; the output options of the command line set all three.
  bool isKeyValue() const { return keyValue_; }
  void setKeyValue(bool keyValue) { keyValue_ = keyValue; }
  bool isLongFormat() const { return longFormat_; }
  void setLongFormat(bool longFormat) { longFormat_ = longFormat; }
  bool isResolver() const { return resolver_; }
  void setResolver(bool resolver) { resolver_ = resolver; }
  // True: the commands walk names; false: they walk uuids.
  bool isByName() const { return byName_; }
  void setByName(bool byName) { byName_ = byName; }

  static void setDebugMode(bool debugMode);
  // True turns the console echo of the log on.
  static void setSilentModeOff(bool silentModeOff);

 private:
  CLICommand cliCommand_ = CLICommand::UNKNOWN;
  std::optional<std::string> mode_;
  bool adminMode_ = false;
  std::vector<std::string> uuids_;
  std::vector<std::string> names_;
  std::vector<KeyValuePair> keyValuePairs_;
  std::vector<std::string> filenames_;
  bool caseSensitive_ = true;
  bool force_ = false;
  bool valueOnly_ = true;
  bool keyValue_ = false;
  bool longFormat_ = false;
  bool resolver_ = false;
  bool byName_ = true;
};

}  // namespace prefly

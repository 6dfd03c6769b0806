#pragma once
// Turns the arguments of one run (mode word first, the program's name not among
// them) into the run's CLIContext. The constructor applies the options file
// "<home>/.preflyrc" first, so arguments override it. parseCommandLine may end the
// process itself: after the help or version text (0) and on a fatal syntax error
// (255). The log's debug and silent switches change at once when their options
// are read.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/CLIContext.h"
#include "cli/PropertiesReader.h"

namespace prefly {

class CLIParser {
 public:
  explicit CLIParser(std::vector<std::string> arguments);

  // True when a command was named; false, after an ERROR record, when none was.
  bool parseCommandLine();

  const CLIContext& getContext() const { return *context_; }

  void printUsage() const;

  // The options file, applied to the context and the log's switches.
  void loadProperties();
  // A key's boolean: true only for the text "true" in any letter case.
  static bool getPropValue(const std::optional<PropertiesReader::Properties>& properties, const std::string& key,
                           bool defaultValue);

  // The list text that starts at argument index: arguments joined with blanks,
  // trimmed, every blank removed (tabs stay).
  std::string accumulateArgument(std::size_t index) const;

  static const std::string& helpText();

 private:
  bool processModes(const std::string& argument);
  bool processOptions(const std::string& argument);
  bool getCommand(const std::string& argument);
  bool processSwitch(const std::string& argument);
  void processListPart(std::size_t index);
  void processNames(const std::optional<std::string>& text);
  void processUUIDs(const std::string& text);
  void processFilename(const std::string& text);
  void processKeyValuePairs(const std::string& text);
  std::string debugSummary() const;

  std::unique_ptr<CLIContext> context_;
  std::vector<std::string> arguments_;
  bool commandSeen_ = false;
  std::optional<std::string> pendingArgument_;
};

}  // namespace prefly

#pragma once
// LIST: prints the number of records in the index, then one line per installed
// instrument (its name, or name=default with the key=value flag), sorted by code
// units. Fails whole, after the count line, when one definition is missing.
#include "cli/AbstractCommand.h"

namespace prefly {

class ListInstrument : public AbstractCommand {
 public:
  using AbstractCommand::AbstractCommand;

  bool runCommand() override;
  // Nothing calls these for LIST; they fail.
  bool doInstrumentByName(const std::string& name) override;
  bool doInstrumentByUUID(const std::string& uuid) override;
};

}  // namespace prefly

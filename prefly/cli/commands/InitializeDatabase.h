#pragma once
// INIT (administrative mode only): creates the index and the Instruments and
// FileTypes folders of the system tree; with force it first clears an existing
// index and those folders. Fails when the index or a folder is not there after it;
// an index kept without force counts as there.
#include "cli/AbstractCommand.h"

namespace prefly {

class InitializeDatabase : public AbstractCommand {
 public:
  using AbstractCommand::AbstractCommand;

  bool runCommand() override;
  // Nothing calls these for INIT; they fail.
  bool doInstrumentByName(const std::string& name) override;
  bool doInstrumentByUUID(const std::string& uuid) override;
};

}  // namespace prefly

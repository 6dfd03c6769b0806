#pragma once
// CREATE (administrative mode only): installs instruments from definition files
// ("-f", in order, stopping at the first that fails) or from key=value pairs
// ("-A"). Each instrument's definition goes to its hash folder and its record is
// appended to the index; an instrument that fails leaves neither behind.
#include "cli/AbstractCommand.h"

namespace prefly {

class CreateInstrument : public AbstractCommand {
 public:
  using AbstractCommand::AbstractCommand;

  bool runCommand() override;
  // Nothing calls these for CREATE; they fail.
  bool doInstrumentByName(const std::string& name) override;
  bool doInstrumentByUUID(const std::string& uuid) override;

  bool cliCreateInstrument(const Instrument& instrument);
};

}  // namespace prefly

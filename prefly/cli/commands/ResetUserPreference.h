#pragma once
// RESET: stores each instrument's default, read raw from its installed definition,
// as the user's value and prints the item as typed, "=", and that default.
#include <string>

#include "cli/AbstractCommand.h"

namespace prefly {

class ResetUserPreference : public AbstractCommand {
 public:
  using AbstractCommand::AbstractCommand;

  bool doInstrumentByName(const std::string& name) override;
  bool doInstrumentByUUID(const std::string& uuid) override;
  // label is the name or UUID as typed.
  bool doFetchAndReset(const std::string& label, const std::string& hash, const std::string& fileName);
};

}  // namespace prefly

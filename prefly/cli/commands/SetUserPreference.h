#pragma once
// SET: each item is a name or UUID, "=", and a value text. The value is built for
// the instrument's stereotype, given to the instrument (which may clamp or refuse
// it), and the stored form is written to the user's file and echoed as the
// instrument's stored name, "=", value. Items stop at the first failure.
#include <string>

#include "cli/AbstractCommand.h"

namespace prefly {

class SetUserPreference : public AbstractCommand {
 public:
  using AbstractCommand::AbstractCommand;

  bool runCommand() override;
  // Nothing calls these for SET; they fail.
  bool doInstrumentByName(const std::string& name) override;
  bool doInstrumentByUUID(const std::string& uuid) override;

  bool cliSetInstrumentName(const std::string& item);
  bool cliSetInstrumentUUID(const std::string& item);
  bool doSetValueAndSave(const std::string& hash, const std::string& fileName, const std::string& key,
                         const std::string& valueText);
};

}  // namespace prefly

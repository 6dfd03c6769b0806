#pragma once
// GET: prints the stored value of each requested instrument, in the output form
// that the request selects (expanded, key=value or value alone). An instrument the
// user never set fails; there is no fallback to its default.
#include "cli/AbstractCommand.h"

namespace prefly {

class GetUserPreference : public AbstractCommand {
 public:
  using AbstractCommand::AbstractCommand;

  bool doInstrumentByName(const std::string& name) override;
  bool doInstrumentByUUID(const std::string& uuid) override;
  bool doPrint(const CLIUserPreference& preference);

 private:
  // operation names the caller in the record of a failed fetch.
  bool fetchAndPrint(std::string_view operation, const Location& location);
};

}  // namespace prefly

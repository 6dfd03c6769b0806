#pragma once
// What the run needs of a command: runCommand, called once, true when every
// requested item succeeded. A command only reads the run's CLIContext (which
// CommandFactory hands it at creation) and never ends the process itself.
#include <string>

namespace prefly {

class ICLICommand {
 public:
  virtual ~ICLICommand() = default;

  virtual bool doInstrumentByName(const std::string& name) = 0;
  virtual bool doInstrumentByUUID(const std::string& uuid) = 0;
  virtual bool runCommand() = 0;
};

}  // namespace prefly

#pragma once
// The commands behind the command words plug in here: createCommand makes the one
// command of a run and gives it the run's context, which outlives the command.
// HASH (the run's own utility) and UPDATE (not built) get no command.
#include <memory>

#include "cli/CLICommand.h"
#include "cli/CLIContext.h"
#include "cli/ICLICommand.h"

namespace prefly {

class CommandFactory {
 public:
  CommandFactory() = delete;

  // Null when no command stands behind the word (HASH and UPDATE never come here).
  static std::unique_ptr<ICLICommand> createCommand(CLICommand command, const CLIContext& context);
};

}  // namespace prefly
